#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "components/ComError.h"

class EventChannel;
class FileTransfer;

// Errors raised by the instrument system object.
namespace InstrumentSystemError {
// Item(n) of a collection outside 1..Count.
inline constexpr qint32 NoSuchItem = AppErrorNumber(30985);
// A sample, kit or result the instrument has not reported.
inline constexpr qint32 NotReported = AppErrorNumber(30986);
// A status message from the instrument that the object cannot apply (published on the error
// channel with the message as addition; the model is left as it was).
inline constexpr qint32 MessageNotApplied = AppErrorNumber(30987);
// A finished sample or test status the store could not take for a passing cause (another
// program's lock, a full disk) is kept on disk and waits with its entry in process, and the lines
// received after it wait behind it; they are stored in order as soon as the store takes writes.
// Reported once, when the first one starts to wait.
inline constexpr qint32 SamplesWaitForStore = AppErrorNumber(30988);
// The samples that waited are stored.
inline constexpr qint32 WaitingSamplesStored = AppErrorNumber(30989);
// The session ended while finished samples still waited: they were not stored in it; those kept
// on disk are stored at the next start, before its run. Those not kept on disk are lost: the
// report says where each is named for a person (the unfiled results, the list of lines not kept,
// the system's log); the next start reports so too the lines an earlier run lost without a word
// (a kill), named in that list.
inline constexpr qint32 WaitingSamplesNotStored = AppErrorNumber(30999);
// A finished sample was not stored under its worklist entry: the entry is of another kind or left
// the worklist after the instrument loaded its cup. The instrument's line is kept in a
// file of the data folder, named in the report.
inline constexpr qint32 SampleNotFiled = AppErrorNumber(32257);
// A session event: the instrument reported a stored sample's cup, accession or names otherwise
// than its worklist entry held them when it was stored; the entry's were stored.
inline constexpr qint32 SampleDiffersFromEntry = AppErrorNumber(32258);
// Lines kept on disk to be stored could not be read back (damaged, or cut short by a stop while
// they were written): they are not stored. The report names each as far as it can be read (the
// instrument's sample id, cup and accession) and where its bytes are kept for a person to read.
inline constexpr qint32 KeptLinesUnreadable = AppErrorNumber(32259);
// A line from the instrument could not be written to the journal: until the store has it, it
// lives in memory only, and is lost if the program ends before then. Each such line is named at
// once in the list of lines not kept, or whole in the system's log where that list takes nothing.
inline constexpr qint32 WaitingLineNotKept = AppErrorNumber(32260);
// At the start: the journal of received lines cannot be opened for reading and writing (its
// permissions, or a folder in its place). What it holds is not stored, and it is left as it is;
// the report names the file.
inline constexpr qint32 JournalNotOpened = AppErrorNumber(32261);
// The disk is full and the room set aside for the lines from the instrument runs low: the report
// says about how many more lines it holds; once it is spent, a line received lives in memory only.
inline constexpr qint32 JournalRoomLow = AppErrorNumber(32262);
// A session event: the instrument named a kit lot for a test no reagent pack measured (not run,
// statuses 12 to 15); its result was stored with no kit lot.
inline constexpr qint32 KitLotLeftOut = AppErrorNumber(32268);
} // namespace InstrumentSystemError

// The events the system object publishes on the result-data channel (channel 7), and what each
// carries in vData. Nothing is published before SetResultDataChannel, nor after Stop.
//   1  a sample the instrument has not reported before      QVariantMap, the sample keys below
//   2  a new result                                         QVariantMap, the result keys below
//   3  a reported sample whose status changed               QVariantMap, the sample keys below
//   4  the instrument's state text changed                  QVariantMap {"State": QString}
//   5  temperatures or PMT counts                           empty QVariant
//   6  worklist entries the store shows started, changed     QVariantList of their worklist
//      in their tests' statuses or taken off the worklist    ids (qint32)
//   10 reagent positions or a kit's status                  empty QVariant
//   11 load chain                                           empty QVariant
//   12 main carousel                                        empty QVariant
//   13 luminometer                                          empty QVariant
//   14 full refresh: the instrument has reported its whole state   empty QVariant
// Sample keys: "SampleID" (qint32), "SampleCup" (qint32), "Accession", "FirstName",
// "LastName" (QString), "Status" (qint32).
// Result keys: "Cup", "Accession", "Test", "Result" (QString), "SampleID" (qint32, 0 when the
// instrument did not name the sample).
// The status screens read the object itself, never vData; the maps serve the LIS components.
namespace ResultDataEvent {
inline constexpr qint32 SampleReported = 1;
inline constexpr qint32 NewResult = 2;
inline constexpr qint32 SampleStatusChanged = 3;
inline constexpr qint32 InstrumentState = 4;
inline constexpr qint32 Temperatures = 5;
inline constexpr qint32 WorklistStatuses = 6;
inline constexpr qint32 Reagents = 10;
inline constexpr qint32 LoadChain = 11;
inline constexpr qint32 MainCarousel = 12;
inline constexpr qint32 Luminometer = 13;
inline constexpr qint32 FullRefresh = 14;
} // namespace ResultDataEvent

// A 1-based list, addressed as the screens address the instrument's positions.
template <typename T> class ItemCollection
{
public:
    ItemCollection() = default;
    explicit ItemCollection(QList<T> items) : m_items(std::move(items)) {}

    qint32 Count() const { return static_cast<qint32>(m_items.size()); }
    // Raises InstrumentSystemError::NoSuchItem outside 1..Count.
    const T &Item(qint32 nIndex) const
    {
        if (nIndex < 1 || nIndex > Count())
            throw ComError(InstrumentSystemError::NoSuchItem, QStringLiteral("InstrumentSystem"),
                           QStringLiteral("There is no item %1; the collection holds %2.")
                               .arg(nIndex)
                               .arg(Count()));
        return m_items.at(nIndex - 1);
    }

private:
    QList<T> m_items;
};

// One tube position. A TestColor of 0 is an empty position.
struct TubeItem
{
    qint32 TestColor = 0;  // instrument colour code of the tube's test
    qint32 CyclesToGo = 0; // turns of the main carousel still to make
    bool IsCup = false;    // a sample cup rather than a reaction tube
    qint16 SampleCup = 0;  // 0: none
    qint32 SampleID = 0;   // key for GetSampleSummary
    QString TestName;
    // Lots are carried whole: a kit lot of the catalogue may exceed 16 bits.
    qint32 KitLot = 0;
    qint32 TestUnitLot = 0;
    qint32 ReagentLot = 0;
};

// One kit lot that supplies a reagent position.
struct ReagentLotItem
{
    qint32 KitID = 0; // 0: no kit lot; else the key for GetKitStatus
    qint32 ReagentLot = 0;
    qint32 AssayLot = 0; // 0: none
    qint32 KitLot = 0;
};

// One of the twelve reagent positions. TestID and KitColor are 0 for an empty position.
// LotInfo always holds two items; the second has KitID 0 and AssayLot 0 when one kit lot
// supplies the position.
struct ReagentWedgeItem
{
    qint32 KitColor = 0;
    qint32 TestID = 0;
    QString TestName;
    qint16 ReagentPart = 0;     // 0 part A, 1 part B, ...
    qint32 NumTestsRemain = -1; // negative: not known
    qint32 ReagentSeverity = 0;
    ItemCollection<ReagentLotItem> LotInfo;
};

struct SampleSummaryRecord
{
    QString Accession;
    QString FirstName;
    QString LastName;
    qint32 Status = 0;
};

struct ResultSummaryRecord
{
    QString Cup;
    QString Accession;
    QString Test;
    QString Result;
};

// Dates the instrument did not give are null QDateTimes (the "zero date").
struct KitStatusRecord
{
    qint32 KitID = 0;
    QDateTime LastAdjustment;
    QDateTime AdjustmentDue;
    qint32 StatusMode = 0; // PackKitMode (rules/KitStanding.h)
    QDateTime KitExpiration;

    bool operator==(const KitStatusRecord &) const = default;
};

// The system settings. One object is shared by every system object of the program, so a value
// set through one session's object is what the next session's object reads.
struct SystemSettings
{
    static constexpr qint16 CheckedSettingAMinimum = 50;
    static constexpr qint16 CheckedSettingAMaximum = 200;
    static constexpr double CheckedSettingBMinimum = 0.4;
    static constexpr double CheckedSettingBMaximum = 4.0;

    // The settings store's SIMULATION_MODE: the simulator, or the serial line of SERIAL_DEVICE.
    bool SimulationMode = true;
    bool LISEnabled = true;
    qint32 Language = 0;     // language index 0 English .. 9 Russian
    qint32 DateFormat = 1;   // 1..3
    qint32 NumberFormat = 1; // 1, 2
    qint32 TimeFormat = 1;   // 1, 2
    qint16 CheckedSettingA = 100;
    double CheckedSettingB = 1.0;
};

// The model of the instrument. It learns the instrument's state from the status messages that
// the instrument controller publishes on the link channel (channel 0, event 6) and publishes
// what changed on the result-data channel (ResultDataEvent above). Every read returns a fresh
// copy of the current state.
class InstrumentSystem
{
public:
    virtual ~InstrumentSystem() = default;

    virtual std::shared_ptr<SystemSettings> Settings() const = 0;

    // Kept for the session: the run mode, the user and whether the start is a recovery start.
    virtual qint32 SessionMode() const = 0;
    virtual void SetSessionMode(qint32 nMode) = 0;
    virtual QString UserID() const = 0;
    virtual void SetUserID(const QString &sUserID) = 0;
    virtual bool RecoveryMode() const = 0;
    virtual void SetRecoveryMode(bool bRecovery) = 0;

    // Status messages it cannot apply are reported here (ErrorChannelReportEvent, see
    // InstrumentLink.h).
    virtual void SetErrorChannel(std::shared_ptr<EventChannel> objChannel) = 0;
    // Subscribes to the instrument's status messages on this channel (a null one detaches).
    virtual void SetLinkChannel(std::shared_ptr<EventChannel> objChannel) = 0;
    // Kept for the session; null detaches it.
    virtual void SetFileTransfer(std::shared_ptr<FileTransfer> objFileTransfer) = 0;
    // From now on changes are published here. Messages that arrived before only changed the
    // model.
    virtual void SetResultDataChannel(std::shared_ptr<EventChannel> objChannel) = 0;
    // Leaves every channel; the object publishes and learns nothing more.
    virtual void Stop() = 0;

    // Latest readings in degrees Celsius, and the mean of the last ten readings of each zone.
    virtual double ReagentTemperature() const = 0;
    virtual double MainCarouselTemperature() const = 0;
    virtual double LuminometerTemperature() const = 0;
    virtual double AmbientSystemTemperature() const = 0;
    virtual double AmbientElectricalTemperature() const = 0;
    virtual double AverageReagentTemperature() const = 0;
    virtual double AverageMainCarouselTemperature() const = 0;
    virtual double AverageLuminometerTemperature() const = 0;
    virtual double AverageAmbientSystemTemperature() const = 0;
    virtual double AverageAmbientElectricalTemperature() const = 0;
    // Latest PMT counts.
    virtual qint32 AverageCounts() const = 0;
    virtual qint32 DecisionCounts() const = 0;
    virtual qint32 DarkCounts() const = 0;
    // Seconds per instrument cycle; 0 until the instrument reports it.
    virtual qint16 CycleTime() const = 0;

    // Always complete: 12, 19, 60 and 24 items.
    virtual ItemCollection<ReagentWedgeItem> ReagentWedges() const = 0;
    virtual ItemCollection<TubeItem> LoadChainTubes() const = 0;
    virtual ItemCollection<TubeItem> MainCarouselTubes() const = 0;
    virtual ItemCollection<TubeItem> LuminometerTubes() const = 0;

    // Each raises InstrumentSystemError::NotReported for what the instrument has not reported:
    // an unknown sample, no result yet, or (with bRequired) an unknown kit. Without bRequired
    // an unknown kit fills an empty record with only KitID set.
    virtual void GetSampleSummary(qint32 lSampleID, SampleSummaryRecord &record) const = 0;
    // The result that the last event 2 announced.
    virtual void GetLatestResult(ResultSummaryRecord &record) const = 0;
    virtual void GetKitStatus(qint32 lKitID, bool bRequired, KitStatusRecord &record) const = 0;
};
