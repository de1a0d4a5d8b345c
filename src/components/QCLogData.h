#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

// The QC log: the automated QC runs the instrument stored, each judged by its test's rule
// scheme. A data-access wrapper opens two numbered recordsets and two records read their
// current rows: 108 the runs, 109 the tests that have runs in a time range.

inline constexpr qint32 QCLogRunsRecordset = 108;
inline constexpr qint32 QCLogTestsRecordset = 109;

// Which runs a recordset holds. Where the original wrote a where-text with the dates in the
// locale's own form, the values are handed over typed and the store binds them; both ends of a
// range count, to the second. Recordset 109 reads only the range of a selection.
struct QCLogSelection
{
    enum class Kind { NoRun, Range, TestInRange };

    Kind kind = Kind::NoRun;
    qint32 testId = 0; // Tests_ID, for TestInRange
    QDateTime from;
    QDateTime to;

    static QCLogSelection NoRun() { return {}; }
    static QCLogSelection Range(const QDateTime &from, const QDateTime &to)
    {
        return {Kind::Range, 0, from, to};
    }
    static QCLogSelection TestInRange(qint32 testId, const QDateTime &from, const QDateTime &to)
    {
        return {Kind::TestInRange, testId, from, to};
    }
};

// The recordsets a wrapper has opened, as its records take them in Attach. Only the store
// looks inside.
class QCLogRecordsets
{
public:
    virtual ~QCLogRecordsets() = default;
};

// The runs of recordset 108 all at once, for a list of thousands of them: read by row number
// rather than by stepping QCLogRun through them. What a wrapper handed out stays as it was read,
// whatever the wrapper reads next.
class QCLogRunList
{
public:
    virtual ~QCLogRunList() = default;
    virtual qint32 Count() const = 0;
    // As QCLogRun reads them, for the row from 0.
    virtual qint32 QCRunID(qint32 row) const = 0;
    virtual QString TestName(qint32 row) const = 0;
    virtual qint32 Status(qint32 row) const = 0;
    virtual QDateTime TimeCompleted(qint32 row) const = 0;
    virtual QString Rule(qint32 row) const = 0;
    // Numbers to sort by without writing texts: the runs' tests and their verdicts (status and
    // rule) numbered from 0 among the few of them, rows of the same name or verdict sharing one;
    // and the local time completed in whole seconds, ordering as its text does.
    virtual qint32 Tests() const = 0;
    virtual qint32 TestOf(qint32 row) const = 0;
    virtual qint32 Verdicts() const = 0;
    virtual qint32 VerdictOf(qint32 row) const = 0;
    virtual qint64 LocalSecond(qint32 row) const = 0;
};

// (EOF is a macro of the C library, so the end is Eof().)
class QCLogDAWrapper
{
public:
    virtual ~QCLogDAWrapper() = default;

    // Opens the recordset with the rows of the selection; the first is current. Raises for a
    // number other than 108 and 109.
    virtual void Open(qint32 lRecordset, const QCLogSelection &selection) = 0;
    virtual std::shared_ptr<QCLogRecordsets> Recordsets() = 0;
    // Replaces the rows of an open recordset by those of the selection; the first is current.
    virtual void Requery(const QCLogSelection &selection, qint32 lRecordset) = 0;
    // True when there is no current row: past the last, or no row at all.
    virtual bool Eof(qint32 lRecordset) = 0;
    virtual void MoveNext(qint32 lRecordset) = 0;
    // Every row of recordset 108 as last read; none while it is not open.
    virtual std::shared_ptr<const QCLogRunList> Runs() = 0;
};

// The current row of recordset 108. The readers raise without a current row.
class QCLogRun
{
public:
    virtual ~QCLogRun() = default;
    virtual void Attach(const std::shared_ptr<QCLogRecordsets> &objRecordsets) = 0;
    virtual qint32 QCRunID() = 0;
    virtual QString TestName() = 0;
    // 1 accepted, 2 rejected, 3 warning.
    virtual qint32 Status() = 0;
    virtual QDateTime TimeCompleted() = 0;
    // The rule that rejected the run or warned, "" when none fired; every result of a run
    // carries the run's.
    virtual QString Rule() = 0;
    virtual void Close() = 0;
};

// The current row of recordset 109.
class QCLogTest
{
public:
    virtual ~QCLogTest() = default;
    virtual void Attach(const std::shared_ptr<QCLogRecordsets> &objRecordsets) = 0;
    // The value of QCRun_TestsID of the test's runs.
    virtual qint32 TestID() = 0;
    virtual QString TestName() = 0;
    virtual void Close() = 0;
};

// One QC run as its report prints it, with the runs of the same control level and test that
// lead up to it.
struct QCRunDetail
{
    struct LevelRun
    {
        qint32 QCRunID = 0;
        QDateTime TimeCompleted;
        double Value = 0;
        qint32 Status = 0;
    };

    qint32 QCRunID = 0;
    // The result the run judged, as results review shows it.
    qint32 ResultID = 0;
    QString TestName;
    qint32 Decimals = 2;
    // The factor of the unit the test's values are shown in (0: shown as stored).
    double UnitFactor = 0;
    QString ControlName;
    QString ControlLot;
    QString ControlSource;
    qint32 LevelNum = 0;
    qint32 KitLot = 0;
    QDateTime TimeCompleted;
    qint32 Status = 0;
    // The rule that rejected the run or warned, "" when none fired.
    QString Rule;
    // The rule scheme the run was judged by (1 single rule, 2 multi-rule, 3 multi-rule N(x)).
    qint32 Scheme = 0;
    double Value = 0;
    double Mean = 0;
    double SD = 0;
    double LowLimit = 0;
    double HighLimit = 0;
    // "H" above the high limit, "L" below the low one, "" within: as every result text flags it.
    QString Flags;
    // Oldest first, this run last.
    QList<LevelRun> LevelRuns;
};

class QCRunReader
{
public:
    virtual ~QCRunReader() = default;
    // The run and at most lLevelRuns runs of its level up to it; nothing when there is no such
    // run.
    virtual std::optional<QCRunDetail> ReadRun(qint32 lQCRunID, qint32 lLevelRuns) = 0;
};
