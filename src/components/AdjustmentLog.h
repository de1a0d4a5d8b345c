#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <memory>

// The adjustment log library: the finished adjustments (calibrations) of the stored adjustment
// histories, the tests that have them, and the replicate readings of one adjustment.
// New<AdjLogDAWrapper>() gives one on the current database.
//
// The wrapper holds numbered recordsets; each Select re-reads one and stands on its first row.
// Where the original passed where-clause texts, the selections take typed values.
//   20   the configuration record (one row)
//   60   adjustments with status 10 (complete) or above (failed)
//   61   the tests that have such an adjustment in a range
//   62   the newest reading of each adjustor level and replicate of one adjustment
//   112  the complete adjustments of one test and kit lot before one adjustment, newest first
// Reading a recordset's row while it stands on none raises the "no current record" error
// (0x800A0BCD). A failed read raises a store error.
namespace AdjLogRecordset {
inline constexpr qint16 Settings = 20;
inline constexpr qint16 Adjustments = 60;
inline constexpr qint16 Tests = 61;
inline constexpr qint16 Replicates = 62;
inline constexpr qint16 PreviousAdjustment = 112;
} // namespace AdjLogRecordset

// Recordset 20.
struct AdjLogConfSettings
{
    quint8 DateFormat = 1;
    quint8 TimeFormat = 1;
    quint8 NumberFormat = 1;
    QString LabName;
    QString InstrumentNumber;

    bool operator==(const AdjLogConfSettings &) const = default;
};

// A row of recordset 60.
struct AdjLogAdjustment
{
    qint32 AdjHistID = 0;
    QString TestName;
    QString KitLot;
    QDateTime CalibrationDate; // local time
    quint8 CalibrationStatus = 0;
    QDateTime KitExpiration; // the expiry date at 00:00:00; null: none kept
    double Slope = 0;
    double Intercept = 0;
    quint8 NumOfCalibrators = 0;
};

// What an adjustment is measured against, from the complete adjustments before it: of the test
// on any kit lot (instrument) and of its own kit lot (assay). The intercept guide is the mean
// intercept of the test's earlier ones, 0 none.
struct AdjLogReference
{
    qint32 InstNumDataPoints = 0;
    double InstAvgSlope = 0;
    qint32 AssayNumDataPoints = 0;
    double AssayAvgSlope = 0;
    double InterceptGuide = 0;
};

// A row of recordset 61.
struct AdjLogTest
{
    qint32 TestID = 0;
    QString TestName;
    quint8 NumOfCalibrators = 0;
};

// A row of recordset 62.
struct AdjLogReplicate
{
    quint8 AdjustorLevel = 0; // 0 or 1 low, 2 high
    quint8 ReplicateNum = 0;  // 1 to 4
    // Counts are read with decimals and shown rounded, as the level's mean is.
    double CPS = 0;
    qint16 LotNum = 0;
    QDateTime ReplicateTime;
    double MeanCPS = 0;
    double CV = 0;
    quint8 OmittedReplicate = 0;  // 0 none
    double AdjustorNumber = 0;    // the level's target counts
    double AdjustorNumberAlt = 0; // the counts the level read, shown when there is no target
};

// Which adjustments recordset 60 holds: those of the range (both ends included; a null end
// leaves that side open), of one test when nTestID is not 0.
struct AdjLogFilter
{
    QDateTime From;
    QDateTime To;
    qint32 TestID = 0;
};

// The order of recordset 60: the store's own (by adjustment ID), or by slope or intercept as
// numbers; adjustments of equal value stay in the store's order, in either direction.
enum class AdjLogOrder {
    Stored,
    SlopeAscending,
    SlopeDescending,
    InterceptAscending,
    InterceptDescending
};

// The adjustments of recordset 60 all at once, in its order, for a list of thousands of them:
// read by row number rather than by stepping the recordset. What a wrapper handed out stays as
// it was, whatever the wrapper selects or sorts next.
class AdjLogAdjustmentList
{
public:
    virtual ~AdjLogAdjustmentList() = default;
    virtual qint32 Count() const = 0;
    // As Adjustment() reads the row, from 0.
    virtual AdjLogAdjustment Adjustment(qint32 row) const = 0;
    virtual qint32 AdjHistID(qint32 row) const = 0;
    // Numbers to sort by without writing texts: the rows' tests and kit lots numbered from 0
    // among the few of them (rows of one test name share one), and the local time of the
    // adjustment in whole seconds, ordering as its text does.
    virtual qint32 Tests() const = 0;
    virtual qint32 TestOf(qint32 row) const = 0;
    virtual qint32 KitLots() const = 0;
    virtual qint32 KitLotOf(qint32 row) const = 0;
    virtual qint64 LocalSecond(qint32 row) const = 0;
};

class AdjLogDAWrapper
{
public:
    virtual ~AdjLogDAWrapper() = default;

    virtual void SelectAdjustments(const AdjLogFilter &filter, AdjLogOrder order) = 0;
    // Puts the rows recordset 60 holds in that order without reading them again, and stands on
    // the first.
    virtual void SortAdjustments(AdjLogOrder order) = 0;
    // Recordset 60 empty again (the "no row" selection).
    virtual void ClearAdjustments() = 0;
    virtual void SelectTests(const QDateTime &dtFrom, const QDateTime &dtTo) = 0;
    virtual void SelectReplicates(qint32 lAdjHistID) = 0;
    virtual void SelectPreviousAdjustment(const QString &sTestName, const QString &sKitLot,
                                          qint32 lAdjHistID) = 0;

    virtual bool Eof(qint16 nRecordset) = 0;
    virtual bool Bof(qint16 nRecordset) = 0;
    virtual bool MoveFirst(qint16 nRecordset) = 0;
    virtual bool MoveNext(qint16 nRecordset) = 0;
    // Makes the adjustment with that ID (recordset 60) or the test with that name (61) current;
    // False, standing past the end, when the recordset holds none.
    virtual bool FindAdjustment(qint32 lAdjHistID) = 0;
    virtual bool FindTest(const QString &sTestName) = 0;

    // The configuration record as saved now: read again at each call, so that a screen can tell
    // whether the settings it shows by are still the saved ones.
    virtual AdjLogConfSettings ConfSettings() = 0;
    virtual AdjLogAdjustment Adjustment() = 0;
    // Every row of recordset 60 in its order, as last selected or sorted.
    virtual std::shared_ptr<const AdjLogAdjustmentList> Adjustments() = 0;
    virtual AdjLogTest Test() = 0;
    virtual AdjLogReplicate Replicate() = 0;
    // The slope of the current row of recordset 112; 0 when it holds none.
    virtual double PreviousSlope() = 0;
    virtual AdjLogReference Reference(qint32 lAdjHistID) = 0;
};
