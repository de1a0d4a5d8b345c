#pragma once

#include "platform/controls/ListRows.h"

#include <functional>
#include <memory>

class Formatter;
class QCLogRunList;

// The QC log's runs as its list shows them: the test, the completion time in the chosen date and
// time formats, the status with the rule that gave it, and (hidden) the time as text that sorts
// as the time does; keyed "A" and the run's number. The texts of a run are written when it is
// drawn or read; sorts go by the runs' test names, verdicts and times, not their texts.
class QCLogListRows final : public ListRows
{
public:
    QCLogListRows(std::shared_ptr<const QCLogRunList> runs, const Formatter &formatter,
                  qint32 lDateFormat, qint32 lTimeFormat,
                  std::function<QString(qint32 lStatus, const QString &sRule)> statusText);

    qint32 Count() const override;
    QString Text(qint32 row, int column) const override;
    QString Key(qint32 row) const override;
    bool InOrder(int column, bool descending) const override;
    void Sort(std::span<qint32> rows, int column, bool descending) const override;

private:
    QString statusText(qint32 row) const;

    std::shared_ptr<const QCLogRunList> m_runs;
    const Formatter &m_formatter;
    qint32 m_lDateFormat;
    qint32 m_lTimeFormat;
    std::function<QString(qint32, const QString &)> m_statusText;
};
