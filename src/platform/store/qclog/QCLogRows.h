#pragma once

#include "components/QCLogData.h"
#include "platform/store/LocalTimes.h"
#include "platform/store/StoreError.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

// The rows of the QC log's two recordsets, read whole at each (re)query, with the current one.

// The runs of one reading of recordset 108, kept small: a run is four numbers, its test name
// and its status with rule are kept once for all the runs that share them.
class QCLogRunBlock final : public QCLogRunList
{
public:
    struct Run
    {
        // Milliseconds since 1970 UTC.
        qint64 completed;
        qint32 id;
        quint16 test;
        quint16 verdict;
    };
    struct Verdict
    {
        qint32 status;
        QString rule;
    };

    // Read anew into the room of the runs read before.
    void clear();
    std::vector<Run> runs;
    QStringList tests;
    QList<Verdict> verdicts;

    qint32 Count() const override { return qint32(runs.size()); }
    qint32 QCRunID(qint32 row) const override { return run(row).id; }
    QString TestName(qint32 row) const override { return tests.at(run(row).test); }
    qint32 Status(qint32 row) const override { return verdicts.at(run(row).verdict).status; }
    QDateTime TimeCompleted(qint32 row) const override;
    QString Rule(qint32 row) const override { return verdicts.at(run(row).verdict).rule; }
    qint32 Tests() const override { return qint32(tests.size()); }
    qint32 TestOf(qint32 row) const override { return run(row).test; }
    qint32 Verdicts() const override { return qint32(verdicts.size()); }
    qint32 VerdictOf(qint32 row) const override { return run(row).verdict; }
    qint64 LocalSecond(qint32 row) const override;

private:
    const Run &run(qint32 row) const { return runs[size_t(row)]; }

    mutable LocalTimes m_times;
};

// A recordset of the log read past its last row, or before a read.
[[noreturn]] inline void RaiseNoQCLogRow(const char *sRecordset)
{
    StoreError::Raise(
        StoreError::NoCurrentRow,
        QStringLiteral("Recordset %1 has no current row.").arg(QLatin1String(sRecordset)));
}

// Recordset 108: the runs last read and the current one.
class QCLogRunRows
{
public:
    explicit QCLogRunRows(const char *sRecordset) : m_recordset(sRecordset) {}

    void replace(std::shared_ptr<const QCLogRunBlock> runs)
    {
        m_runs = std::move(runs);
        m_index = 0;
    }
    const std::shared_ptr<const QCLogRunBlock> &runs() const { return m_runs; }
    bool eof() const { return m_index >= m_runs->Count(); }
    void moveNext()
    {
        if (eof())
            raiseNoRow();
        ++m_index;
    }
    // The block and the number of the current run in it.
    std::pair<const QCLogRunBlock &, qint32> current() const
    {
        if (eof())
            raiseNoRow();
        return {*m_runs, m_index};
    }

private:
    [[noreturn]] void raiseNoRow() const { RaiseNoQCLogRow(m_recordset); }

    const char *m_recordset;
    std::shared_ptr<const QCLogRunBlock> m_runs = std::make_shared<QCLogRunBlock>();
    qint32 m_index = 0;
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
    [[noreturn]] void raiseNoRow() const { RaiseNoQCLogRow(m_recordset); }

    const char *m_recordset;
    QList<Row> m_rows;
    qsizetype m_index = 0;
};

// What a wrapper hands its records: the two recordsets, each present once opened.
class QCLogRecordsetsClass final : public QCLogRecordsets
{
public:
    std::shared_ptr<QCLogRunRows> runs;
    std::shared_ptr<QCLogRows<QCLogTestRow>> tests;
};
