#pragma once

#include "components/QCLogData.h"
#include "platform/store/StoreError.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The rows of the QC log's two recordsets, read whole at each (re)query, with the current one.

struct QCLogRunRow
{
    qint32 id = 0;
    QString testName;
    qint32 status = 0;
    QDateTime timeCompleted;
    QString rule;
};

struct QCLogTestRow
{
    qint32 testId = 0;
    QString testName;
};

template <typename Row> class QCLogRows
{
public:
    explicit QCLogRows(const char *sRecordset) : m_recordset(sRecordset) {}

    void replace(QList<Row> rows)
    {
        m_rows = std::move(rows);
        m_index = 0;
    }
    bool eof() const { return m_index >= m_rows.size(); }
    void moveNext()
    {
        if (eof())
            raiseNoRow();
        ++m_index;
    }
    const Row &current() const
    {
        if (eof())
            raiseNoRow();
        return m_rows.at(m_index);
    }

private:
    [[noreturn]] void raiseNoRow() const
    {
        StoreError::Raise(
            StoreError::NoCurrentRow,
            QStringLiteral("Recordset %1 has no current row.").arg(QLatin1String(m_recordset)));
    }

    const char *m_recordset;
    QList<Row> m_rows;
    qsizetype m_index = 0;
};

// What a wrapper hands its records: the two recordsets, each present once opened.
class QCLogRecordsetsClass final : public QCLogRecordsets
{
public:
    std::shared_ptr<QCLogRows<QCLogRunRow>> runs;
    std::shared_ptr<QCLogRows<QCLogTestRow>> tests;
};
