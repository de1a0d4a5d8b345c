#pragma once

#include "components/EventChannel.h"
#include "components/InstrumentRun.h"
#include "components/InstrumentSystem.h"
#include "platform/instrument/InstrumentModel.h"
#include "platform/instrument/LinesNotKept.h"
#include "platform/instrument/PackStanding.h"
#include "platform/instrument/ReceivedJournal.h"
#include "platform/instrument/StoredSystemSettings.h"

#include <QStringList>
#include <QTimer>

// The system object: applies the instrument's status messages from the link channel to its
// model and publishes the changes once it has a result-data channel. A run's test statuses and
// finished samples go to the SampleStore; a message it refuses is reported like one that
// cannot be applied, and publishes nothing. A finished sample whose entry left the worklist (or
// names an entry of another kind) after its cup was loaded is not stored under it: it is reported
// and its line kept (UnfiledResults). An entry given another cup meanwhile is still the sample's.
//
// The instrument never sends a line twice, so the store is the one truth of what it sent, and
// what it sent is on the disk until the store has it: a run's line is in the journal of received
// lines (ReceivedJournal) before the store is tried, written by the port that read it or, for a
// line that came otherwise, here (a test status only once the store refuses it). The store is
// never waited for: a line it cannot take at once waits, and those received after it wait behind
// it, in order, tried again by a timer without waiting for another program's lock, so that the
// screens are never held up by it; each leaves the journal once it is stored. When the object
// starts listening to the instrument it first stores what waits in the journal, each finished
// sample once: one the store holds already (stored just before an earlier run was stopped) is not
// stored again. A line the journal cannot keep (its room spent on a full disk) is named at once in
// the list of lines not kept (LinesNotKept): a session that ends with such lines keeps them whole
// for a person where the disk takes them and says where each is, and a start keeps for a person
// the names of those an earlier run lost.
class InstrumentSystemObject final : public InstrumentSystem, private ISubscriber
{
public:
    // readDisplayFormats, when given, refreshes the settings' display formats at every read, so
    // that a format the operator changed shows at the next display.
    explicit InstrumentSystemObject(std::shared_ptr<SystemSettings> settings,
                                    DisplayFormatsReader readDisplayFormats = {});
    ~InstrumentSystemObject() override;

    std::shared_ptr<SystemSettings> Settings() const override;
    qint32 SessionMode() const override { return m_sessionMode; }
    void SetSessionMode(qint32 nMode) override { m_sessionMode = nMode; }
    QString UserID() const override { return m_userID; }
    void SetUserID(const QString &sUserID) override { m_userID = sUserID; }
    bool RecoveryMode() const override { return m_recoveryMode; }
    void SetRecoveryMode(bool bRecovery) override { m_recoveryMode = bRecovery; }

    void SetErrorChannel(std::shared_ptr<EventChannel> objChannel) override;
    void SetLinkChannel(std::shared_ptr<EventChannel> objChannel) override;
    void SetFileTransfer(std::shared_ptr<FileTransfer> objFileTransfer) override;
    void SetResultDataChannel(std::shared_ptr<EventChannel> objChannel) override;
    void Stop() override;

    double ReagentTemperature() const override;
    double MainCarouselTemperature() const override;
    double LuminometerTemperature() const override;
    double AmbientSystemTemperature() const override;
    double AmbientElectricalTemperature() const override;
    double AverageReagentTemperature() const override;
    double AverageMainCarouselTemperature() const override;
    double AverageLuminometerTemperature() const override;
    double AverageAmbientSystemTemperature() const override;
    double AverageAmbientElectricalTemperature() const override;
    qint32 AverageCounts() const override { return m_model.AverageCounts(); }
    qint32 DecisionCounts() const override { return m_model.DecisionCounts(); }
    qint32 DarkCounts() const override { return m_model.DarkCounts(); }
    qint16 CycleTime() const override { return m_model.CycleTime(); }

    ItemCollection<ReagentWedgeItem> ReagentWedges() const override;
    ItemCollection<TubeItem> LoadChainTubes() const override;
    ItemCollection<TubeItem> MainCarouselTubes() const override;
    ItemCollection<TubeItem> LuminometerTubes() const override;

    void GetSampleSummary(qint32 lSampleID, SampleSummaryRecord &record) const override;
    void GetLatestResult(ResultSummaryRecord &record) const override;
    void GetKitStatus(qint32 lKitID, bool bRequired, KitStatusRecord &record) const override;

private:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;
    void LeaveLinkChannel();
    void Publish(const QList<StatusEvent> &events);
    // The store of finished samples, made at its first use.
    SampleStore &Store();
    // A line of a run that waits for the store: a finished sample or a test status.
    struct WaitingLine
    {
        QString line;
        std::optional<FinishedSample> sample; // none: a test status
        TestStatusChange status;
        std::optional<qint64> record; // in the journal; none: it is not there
        // Taken from the journal at the start: the store may hold it already.
        bool fromEarlierRun = false;
        // Not in the journal: its name in the list of lines not kept, where that took it.
        std::optional<qint64> named;
    };
    // Reads a line of the journal; raises what reading a received line raises.
    static WaitingLine ReadWaitingLine(const QString &sLine);

    void KeepTestStatus(const InstrumentMessage &message, const QString &sLine,
                        const ReceivedJournal::Handed &handed);
    // Writes the test statuses kept back, without waiting for another program's lock; those the
    // store refuses for a passing cause are journaled and wait.
    void WritePendingTestStatuses();
    void ReportNotApplied(const ComError &error, const QString &sLine) const;
    void StoreFinishedSample(const InstrumentMessage &message, const QString &sLine,
                             const ReceivedJournal::Handed &handed);
    // The line's record, as the port kept it or, for a line that came otherwise, written here;
    // tells the operator once when it is not on the disk, and names every such line.
    void Journal(WaitingLine &line, const ReceivedJournal::Handed &handed);
    // A line named nowhere on the disk goes whole to the system's log at once: a kill may follow.
    void ReportNotKept(const WaitingLine &line, const QString &sProblem);
    // Lines the store refused for a passing cause join those waiting, journaled; the operator is
    // told once, and the retry is due.
    void JoinWaiting(QList<WaitingLine> lines, const ComError &error);
    // What waits in the journal (an earlier run's lines, those that came while nobody listened)
    // is stored first, and a journal that cannot be read, or records it could not read back, are
    // told, as are the lines an earlier run lost; done once.
    void StoreJournaledLines();
    // The lines an earlier run named as not kept and never stored are lost: kept by name for a
    // person (UnfiledResults) and told.
    void KeepLinesLostEarlier();
    // The journal's records join the lines that wait, in order; one that cannot be read is
    // reported and settled.
    void JoinJournaled(const QList<ReceivedJournal::Record> &records, bool bFromEarlierRun);
    // Stores the waiting lines in the order received (the test statuses next to one another
    // together, the finished samples next to one another a few to a commit), never waiting for
    // another program's lock: all that the store takes at once when bAllNow, else one commit's,
    // with the screens' events handled before the next. A passing refusal leaves that line and
    // those behind it waiting, and tells the operator once; any other refusal is reported and
    // the line settled.
    void StoreWaitingLines(bool bAllNow);
    // The first lines, up to the first that is not a test status, together. False when the
    // store took no writes.
    bool StoreWaitingStatuses();
    void AnnounceStatuses(const QList<TestStatusChange> &changes,
                          const QList<RefusedStatusChange> &refused);
    // The first samples, up to `most`, in one commit, each settled once it is in and then
    // announced; one the store refuses for good is tried alone, so that the others are stored.
    bool StoreWaitingSamples(qsizetype most);
    // The samples that wait first, up to `most`, but for one of an earlier run the store holds.
    QList<FinishedSample> SamplesToStore(qsizetype most);
    void Settled(const WaitingLine &line);
    void ReportWaiting(const WaitingLine &first, const ComError &error);
    // Announces the stored sample, and notes where the instrument reported it otherwise than
    // its entry holds it.
    void Stored(const FinishedSample &sample, const StoredSample &stored);
    // A sample the store refused for good: one whose entry changed or left the worklist is kept
    // and reported as not filed; another is kept and reported as not applied.
    void Refused(const FinishedSample &sample, const QString &sLine, const ComError &error);
    // A line refused for good, `sWhat` naming it: a finished sample's is kept whole for a person.
    void ReportRefused(const QString &sWhat, const QString &sLine, const ComError &error) const;
    // The session ends: one more try, without waiting for a lock (every line is on the disk
    // already, and a stop from the system is given little time); the lines that still cannot be
    // stored stay in the journal for the next start, which the report says.
    void StoreWaitingLinesAtEnd();
    // The lines not on the disk are lost with the session: each is kept whole for a person
    // where the disk takes them, else stays named in the list of lines not kept. What the report
    // says of them.
    QString KeepLost(const QList<WaitingLine> &lost);
    // Names the finished samples of `lines` kept in the journal in the unfiled results; what the
    // end's report says of it.
    QString NameForAPerson(const QList<WaitingLine> &lines) const;
    QStringList ShownResults(const FinishedSample &sample, const StoredSample &stored);

    std::shared_ptr<SystemSettings> m_settings;
    DisplayFormatsReader m_readDisplayFormats;
    qint32 m_sessionMode = 0;
    QString m_userID;
    bool m_recoveryMode = false;
    std::shared_ptr<EventChannel> m_errorChannel;
    std::shared_ptr<EventChannel> m_linkChannel;
    qint32 m_linkCookie = 0;
    std::shared_ptr<FileTransfer> m_fileTransfer;
    std::shared_ptr<EventChannel> m_resultChannel;
    std::shared_ptr<SampleStore> m_store;
    // Test statuses not yet written, with the lines that reported them.
    QList<WaitingLine> m_pendingStatuses;
    QTimer m_statusWrite;
    const std::shared_ptr<ReceivedJournal> m_journal;
    LinesNotKept m_notKept;
    // The journal was read as the object began to listen, and not yet again at the end.
    bool m_journalRead = false;
    // The lines not yet stored, in the order received.
    QList<WaitingLine> m_waiting;
    // The operator has been told that lines wait (and that one could not be kept on disk).
    bool m_waitReported = false;
    // Why the store last refused a waiting line (StoreErrors.h).
    qint32 m_waitCause = 0;
    bool m_notKeptReported = false;
    // The session ended with lines waiting: they stay in the journal.
    bool m_ended = false;
    // While lines wait: tries them again, a while after the store took no writes, at once after
    // one was stored.
    QTimer m_storeRetry;
    InstrumentModel m_model;
    // The packs' kits as the screens show them: read against the kit registry.
    PackStanding m_packs;
};
