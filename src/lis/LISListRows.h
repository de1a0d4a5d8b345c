#pragma once

#include "platform/controls/ListRows.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class LISResultList;

// The LIS list as it shows its rows: the host's pending orders first, then the results (those
// sent left off when the settings hide them), with their cup, dilution, accession, name, test,
// result, status, flags, order time and (hidden) key. A result's texts are read from the store
// when its row is drawn or read; the list sorts the cups and tests by their numbers, and reads
// every result's texts at once before it sorts by one of them.
class LISListRows final : public ListRows
{
public:
    struct Order
    {
        QString accession;
        QString name;
        QString testName;
    };

    // Without results (they could not be read), the orders alone.
    LISListRows(QList<Order> orders, std::shared_ptr<const LISResultList> results, bool bHideSent,
                std::function<QString(qint32 lText)> dialogText);

    // Reads the texts of every result at once, for a walk over all the rows.
    void ReadTexts() const;

    qint32 Count() const override;
    QString Text(qint32 row, int column) const override;
    std::optional<OleColor> ForeColor(qint32 row, int column) const override;
    QString Tag(qint32 row) const override;
    bool InOrder(int column, bool descending) const override;
    void Sort(std::span<qint32> rows, int column, bool descending) const override;

private:
    // The result of a row past the orders, in the result list.
    qint32 resultOf(qint32 row) const;
    qint32 tests() const;
    QString resultText(qint32 result, int column) const;

    QList<Order> m_orders;
    std::shared_ptr<const LISResultList> m_results;
    // The results shown, when some are left off; all of them in order when empty.
    std::vector<qint32> m_shown;
    bool m_bSomeLeftOff = false;
    std::function<QString(qint32)> m_dialogText;
};
