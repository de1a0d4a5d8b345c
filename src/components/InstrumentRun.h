#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "components/ComError.h"
#include "components/InstrumentSystem.h"
#include "rules/KitStanding.h"

// Status codes of worklist entries, their tests, stored samples and stored results. The screens
// show them through their own text tables: 0 pending, 1 done, 2 and 3 in process, 10 to 19 an
// error, 20 and above a finished result with a value.
namespace RunStatus {
// Not started: a worklist entry's SampleStatus and a test's status in TestKitInfo.
inline constexpr qint32 Pending = 0;
// A test of an entry whose other tests still run.
inline constexpr qint32 Done = 1;
// The instrument pipetted the sample for the test.
inline constexpr qint32 Sampled = 2;
// The test's tube reached the luminometer.
inline constexpr qint32 Measuring = 3;
// The instrument could not measure the test (a tube, reagent or mechanical fault).
inline constexpr qint32 InstrumentFault = 10;
// Measured, but the counts give no value on the kit's curve.
inline constexpr qint32 NoValue = 11;
// Not run: no reagent position held the test with tests left.
inline constexpr qint32 NoReagent = 12;
// Not run: the only reagent of the test is of a kit that has expired.
inline constexpr qint32 KitExpired = 13;
// Not run: the test's reagent is a pack of a kit lot the workstation does not hold registered
// for the test (for an adjustor: not the adjustor's kit lot).
inline constexpr qint32 KitLotNotRegistered = 14;
// Not run: the test's reagent is a pack of a kit lot that was never adjusted, so no curve reads
// its counts.
inline constexpr qint32 KitLotNotAdjusted = 15;
// Finished with a value; a stored sample whose every test ended has this status.
inline constexpr qint32 Finished = 20;

constexpr bool IsError(qint32 status)
{
    return status >= InstrumentFault && status < Finished;
}
constexpr bool HasEnded(qint32 status)
{
    return status >= InstrumentFault;
}
// Not run: no reagent pack measured the test (12 to 15).
constexpr bool NoPackMeasured(qint32 status)
{
    return status >= NoReagent && status <= KitLotNotAdjusted;
}
// The kit lot a test's result or status is stored with: the one the instrument names, none (0)
// for a test no pack measured, whatever lot the instrument named for it.
constexpr qint32 StoredKitLot(qint32 kitLot, qint32 status)
{
    return NoPackMeasured(status) ? 0 : kitLot;
}
} // namespace RunStatus

// Errors raised when a finished sample cannot be stored. Nothing of the sample is stored then.
namespace InstrumentRunError {
// The worklist entry the sample names is not on the worklist, or no longer fits it: it is of
// another kind.
inline constexpr qint32 UnknownEntry = AppErrorNumber(30990);
// A result names a test the catalogue does not hold, or the same test twice.
inline constexpr qint32 UnknownTest = AppErrorNumber(30991);
// A result names a kit lot the catalogue does not hold for its test.
inline constexpr qint32 UnknownKit = AppErrorNumber(30992);
// A value the store cannot take: a status outside the codes above, a sample without results,
// a kind outside 1..4, a dilution below 1, a finished result without a finite value.
inline constexpr qint32 InvalidValue = AppErrorNumber(30993);

constexpr bool IsInstrumentRunError(qint32 number)
{
    return number >= UnknownEntry && number <= InvalidValue;
}
} // namespace InstrumentRunError

// One finished test of a sample, as the instrument reports it.
struct FinishedResult
{
    QString TestName;                    // the test's code in the catalogue (Tests_Name)
    qint32 Status = RunStatus::Finished; // RunStatus: 10..19 or 20 and above
    double Value = 0;                    // in the test's units; read only for a finished result
    double CPS = 0;                      // counts per second, the mean of the replicates
    // The kit lot number (KitLots_LotNumber) of the pack it was measured from; 0 for a test
    // that ended before any pack gave it (a failure), which names no kit lot. A test no pack
    // measured is stored with none whatever lot is named here (RunStatus::StoredKitLot).
    qint32 KitLot = 0;
    qint32 Dilution = 1; // the dilution factor applied, 1 none
    QDateTime ResultTime;
    qint16 Decimals = 0;      // decimals the value is shown with
    double RangeFactor = 1;   // factor the reference range is scaled by (dilution of the range)
    QString ExtraText;        // the instrument's remark, "" none
    QList<double> Replicates; // the CPS of each replicate; an adjustor's are kept
};

// A worklist entry's kind and the fields of its kind, as the instrument runs and reports it.
// The fields that do not belong to Kind are ignored.
struct EntryFields
{
    qint32 Kind = 0;       // 1 patient, 2 control, 3 adjustor, 4 verifier
    qint32 WorklistID = 0; // the worklist entry (Worklist_ID)
    qint16 Cup = 0;

    // Patient and verifier.
    QString Accession;
    // Patient.
    QString LastName;
    QString FirstName;
    // Control.
    qint32 ControlsID = 0;
    qint32 ControlLevel = 0;
    // Adjustor.
    qint32 AdjustorsID = 0;
    // Verifier.
    QString VerifierLot;
    qint32 VerifierLevel = 0;
    double VerifierLow = 0;
    double VerifierHigh = 0;
};

// A sample whose every test has ended, with the fields of its kind as the instrument read them.
struct FinishedSample : EntryFields
{
    qint32 SampleID = 0; // the instrument's id of the sample (as in its SAMPLE and TUBE messages)
    QDateTime TimeRead;
    // A control: the instrument's number of the run it was measured in; 0 when it reported
    // none, and then the sample's results make a run of their own.
    qint32 RunNumber = 0;
    QList<FinishedResult> Results;
};

// A worklist entry as the operator knows it: by its kind, cup and name, never by the store's
// own number (the entries the simulated instrument runs again, the entry a finished sample no
// longer fits).
struct NamedEntry
{
    qint32 WorklistID = 0;
    qint32 Kind = 0; // 1 patient, 2 control, 3 adjustor, 4 verifier
    qint16 Cup = 0;  // 0 for an entry without a cup
    // A patient's or verifier's accession, a control's name, an adjustor's test; "" when the
    // control lot or adjustor is gone.
    QString Name;

    bool operator==(const NamedEntry &) const = default;
};

// A value the instrument reported for a sample otherwise than its worklist entry holds it when
// the sample is stored: the entry's is stored.
struct EntryDifference
{
    QString Field; // as the operator reads it: "accession", "last name", ...
    QString Instrument;
    QString Worklist;

    bool operator==(const EntryDifference &) const = default;
};

// A test no pack measured (RunStatus::NoPackMeasured) that the instrument reported with a kit lot
// all the same: it was stored with none.
struct KitLotLeftOut
{
    QString TestName;
    qint32 Status = 0;
    qint32 KitLot = 0; // as the instrument named it

    bool operator==(const KitLotLeftOut &) const = default;
};

// What storing a finished sample produced: the events the system object publishes follow it.
struct StoredSample
{
    qint32 SampleKey = 0;     // the stored sample's PrimaryKey
    QList<qint32> ResultKeys; // Res_ID of each result, in the order of FinishedSample::Results
    bool EntryLeftWorklist = false;
    // An adjustor whose adjustment completed: the kit lot's state after it, as the store keeps it
    // (its KitID the store's key, its StatusMode a KitStatusMode of rules/AdjustmentCurve.h), and
    // the lot adjusted, by its test and number.
    std::optional<KitStatusRecord> KitStatus;
    QString AdjustedTest;
    qint32 AdjustedKitLot = 0;
    // The cup, a patient's or verifier's accession and a patient's names as stored: the entry's.
    qint16 Cup = 0;
    QString Accession;
    QString LastName;
    QString FirstName;
    // What the instrument reported otherwise than the entry holds it, in the order of the
    // entry's fields.
    QList<EntryDifference> Differences;
    // The kit lots the instrument named for tests no pack measured, in the order of the results.
    QList<KitLotLeftOut> KitLotsLeftOut;
};

// A test of a worklist entry that changed status on the instrument.
struct TestStatusChange
{
    qint32 WorklistID = 0;
    QString TestName;
    qint32 KitLot = 0; // as FinishedResult::KitLot: 0 for a test no pack gave
    qint32 Status = RunStatus::Pending;
};

struct RefusedStatusChange
{
    qsizetype Index; // in the changes given
    ComError Error;
};

// The store of what the instrument produced.
class SampleStore
{
public:
    virtual ~SampleStore() = default;

    // Stores the sample, its results, the ratio results of every active ratio whose two tests
    // it holds, and by kind the QC runs of a control or the adjustment of an adjustor, and
    // moves its worklist entry on (out of the worklist once every test of the entry ended), all
    // in one transaction. Raises InstrumentRunError or a store error; then nothing is stored.
    virtual StoredSample StoreFinishedSample(const FinishedSample &sample) = 0;
    // The same, but a database that another program holds locked at this moment raises
    // StoreError::Locked at once instead of being waited for: a write tried again until the lock
    // goes must not hold up the screens each time.
    virtual StoredSample StoreFinishedSampleWithoutWaiting(const FinishedSample &sample) = 0;
    // The samples in order, each as StoreFinishedSampleWithoutWaiting stores it, all in one
    // transaction, so that they share its flush to the disk: all of them, or none where one
    // raises (the error of the first that failed is raised). Their StoredSample in order.
    virtual QList<StoredSample>
    StoreFinishedSamplesWithoutWaiting(const QList<FinishedSample> &samples) = 0;

    // Tests of worklist entries changed status on the instrument (RunStatus): each entry counts
    // as started, each test's row of TestKitInfo gets the status and the kit lot. The changes are
    // written in order in one transaction, as the instrument reports many at a time; a change
    // that names an unknown entry, test or kit lot, or no status code, is left out and handed
    // back with its error. A store error raises; then nothing changes.
    virtual QList<RefusedStatusChange>
    RecordTestStatuses(const QList<TestStatusChange> &changes) = 0;
    // The same, raising StoreError::Locked at once where another program holds the database.
    virtual QList<RefusedStatusChange>
    RecordTestStatusesWithoutWaiting(const QList<TestStatusChange> &changes) = 0;

    // Whether the store holds the sample already: one of the instrument's sample id for the same
    // entry, read at the same time. A line kept to be stored may have been stored just before
    // the program was stopped.
    virtual bool HoldsSample(const FinishedSample &sample) = 0;
    // The entry as the worklist holds it now, named as the operator knows it; nothing once it
    // has left the worklist.
    virtual std::optional<NamedEntry> CurrentEntry(qint32 lWorklistID) = 0;
};

// A registered kit lot a test may run from, as the instrument gets it downloaded.
struct PlannedKitLot
{
    qint32 KitID = 0; // KitLots_ID
    qint32 KitLot = 0;
    // The kit lot's test unit and reagent lots.
    qint32 TestLot = 0;
    qint32 ReagentLot = 0;
    // Its curve: CPS = Slope * value + Intercept.
    double Slope = 1;
    double Intercept = 0;
    // A complete adjustment gave it its curve.
    bool Adjusted = false;
};

// One test the simulator is to run for an entry, with what it needs to make a plausible value.
struct PlannedTest
{
    QString TestName;
    qint32 TestID = 0;
    // The kit lot the test runs with: the test's newest registered lot (an adjustor's own), until
    // the instrument takes a reagent, whose pack's lot it then is.
    qint32 KitID = 0; // KitLots_ID
    qint32 KitLot = 0;
    // The kit lot's test unit and reagent lots.
    qint32 TestLot = 0;
    qint32 ReagentLot = 0;
    // The lots a reagent pack may be of: the test's registered lots; an adjustor's own only.
    QList<PlannedKitLot> KitLots;
    qint16 Decimals = 0;
    // Patient: the reference range; verifier: the entry's range.
    double RangeLow = 0;
    double RangeHigh = 0;
    // Control: the level's mean and SD for this test.
    double Mean = 0;
    double SD = 0;
    // Adjustor: the CPS the level is expected to read.
    double TargetCPS = 0;
    // The kit's curve: CPS = Slope * value + Intercept.
    double Slope = 1;
    double Intercept = 0;

    // Runs with that lot: its key, number, test unit and reagent lots and curve.
    void RunWith(const PlannedKitLot &lot)
    {
        KitID = lot.KitID;
        KitLot = lot.KitLot;
        TestLot = lot.TestLot;
        ReagentLot = lot.ReagentLot;
        Slope = lot.Slope;
        Intercept = lot.Intercept;
    }
};

// A worklist entry not yet started, as the simulator runs it.
struct PlannedSample : EntryFields
{
    qint32 Dilution = 1;
    // A control: the control's name, which the instrument shows for its sample.
    QString ControlName;
    QList<PlannedTest> Tests; // never empty
};

// A kit lot of the kit registry: of a test, registered or no longer (a replaced or deleted lot
// stays for the results and adjustments made with it).
struct RegistryKitLot
{
    QString TestName;
    qint32 KitLot = 0;
    KitLotStanding Standing;
};

// What the registry holds of a test's kit lot; nothing for a lot it never held.
inline std::optional<KitLotStanding> RegistryStanding(const QList<RegistryKitLot> &registry,
                                                      const QString &sTestName, qint32 lKitLot)
{
    std::optional<KitLotStanding> standing;
    for (const RegistryKitLot &lot : registry) {
        if (lot.TestName == sTestName && lot.KitLot == lKitLot)
            standing = lot.Standing;
    }
    return standing;
}

// What the simulated instrument reads of the worklist, as a real analyzer gets it downloaded.
class RunPlan
{
public:
    virtual ~RunPlan() = default;

    // Up to nMax entries not yet started, in cup order (the older first on one cup), each with
    // the tests it is to run; an entry no test can be run for is left out, and so is an entry
    // without a cup, until it is given one.
    virtual QList<PlannedSample> EntriesToRun(qint32 nMax) = 0;
    // The entry as the worklist holds it now, with the tests it is to run: its cup, dilution,
    // names and tests may have changed since it was listed. Nothing once it has left the
    // worklist, started or lost its cup, or when no test can be run for it.
    virtual std::optional<PlannedSample> EntryToRun(qint32 lWorklistID) = 0;

    // The simulated instrument starts afresh, as after a kill or a log-off in mid-run: the
    // entries it had started and not finished (their samples never stored) count as not started
    // again and their tests' statuses are forgotten, all in one go, so that they run again from
    // the beginning. Gives those entries, in worklist id order. A real instrument keeps its
    // started entries itself and reports them; only the simulator asks this, where the screens
    // are handled: a database another program holds locked raises StoreError::Locked at once
    // instead of being waited for, and the simulator asks again a while later.
    virtual QList<NamedEntry> RestartStarted() = 0;

    // The day the laboratory's shipped kits and controls are dated from: a database's first
    // start, or the day they were written for when the database was in use before it counted.
    // The simulated instrument dates its message file's kits from the same day.
    virtual QDate LaboratoryDay() = 0;

    // Every kit lot the registry holds, as it stands now. The simulated instrument reads it each
    // time it reports the kits of its reagent packs, so that what it reports is what the
    // registry makes of them (PackKitModeOf), and the system object whenever it judges the
    // instrument's packs. Raises StoreError::Locked at once, without waiting, where another
    // program holds the database locked.
    virtual QList<RegistryKitLot> KitRegistry() = 0;
};
