#include "platform/instrument/InstrumentSystemObject.h"

#include "components/ComponentRegistry.h"
#include "components/EventLog.h"
#include "components/InstrumentLink.h"
#include "components/ReviewData.h"
#include "components/StoreErrors.h"
#include "platform/files/EventsKeptAside.h"
#include "platform/instrument/EntryNames.h"
#include "platform/instrument/ErrorChannelReport.h"
#include "platform/instrument/MessageQuote.h"
#include "platform/instrument/RunMessage.h"
#include "platform/instrument/UnfiledResults.h"
#include "platform/instrument/UnreadableRecords.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QVariantList>

#include <cstdio>
#include <utility>

namespace {

const QString Source = QStringLiteral("InstrumentSystem");

[[noreturn]] void NotReported(const QString &sWhat)
{
    throw ComError(InstrumentSystemError::NotReported, Source,
                   QStringLiteral("The instrument has not reported %1.").arg(sWhat));
}

bool AnnouncesSample(const QString &keyword)
{
    return keyword == QLatin1String("FINISHED") || keyword == QLatin1String("RESULT");
}

// Where a line is named when no file on the disk takes it.
const QString SystemLog = QStringLiteral("the system's log");

void WriteToSystemLog(const QString &sText)
{
    try {
        New<EventLog>()->WriteError(sText);
    } catch (const ComError &) {
        qWarning().noquote() << sText;
    }
}

// How often lines that wait for the store are tried again.
constexpr int StoreRetryMs = 1000;
// The waiting samples one commit takes. The commit's flush to the disk is most of what a sample
// costs (some 5 ms against half a millisecond for its rows, sample_store_bench): samples that
// share it are stored several times as fast, and a commit of this many still holds the screens
// some 10 ms.
constexpr qsizetype SamplesPerCommit = 8;
// The lines that wait are stored in slices of commits that end once this has passed, the rest
// after the events that came meanwhile: a commit waits for the disk, and the operator's thread is
// held no longer than a slice and its last commit.
constexpr qint64 StoreSliceMs = 20;

// A waiting line as the operator finds it on the instrument and the worklist.
QString Shown(const std::optional<FinishedSample> &sample, const QString &sLine)
{
    const QString identity = MessageQuote::Identity(sLine);
    return sample ? QStringLiteral("%1 (cup %2)").arg(identity).arg(sample->Cup) : identity;
}

// The entry as the instrument sampled it: its kind, the cup it sampled and the accession.
NamedEntry AsSampled(const FinishedSample &sample)
{
    return {sample.WorklistID, sample.Kind, sample.Cup, sample.Accession};
}

QString DifferencesText(const FinishedSample &sample, const QList<EntryDifference> &differences)
{
    QStringList shown;
    for (const EntryDifference &difference : differences)
        shown.append(QStringLiteral("the instrument's %1 %2, the worklist's %3")
                         .arg(difference.Field, MessageQuote::Value(difference.Instrument),
                              MessageQuote::Value(difference.Worklist)));
    return QStringLiteral("Sample %1 of %2: %3; the worklist's is stored.")
        .arg(sample.SampleID)
        .arg(EntryName(AsSampled(sample)), shown.join(QLatin1String("; ")));
}

QString KitLotsLeftOutText(const FinishedSample &sample, const QList<KitLotLeftOut> &lots)
{
    QStringList shown;
    for (const KitLotLeftOut &lot : lots)
        shown.append(QStringLiteral("%1 was not run (status %2), yet the instrument named kit "
                                    "lot %3 for it")
                         .arg(lot.TestName)
                         .arg(lot.Status)
                         .arg(lot.KitLot));
    return QStringLiteral("Sample %1 of %2: %3; stored with no kit lot.")
        .arg(sample.SampleID)
        .arg(EntryName(AsSampled(sample)), shown.join(QLatin1String("; ")));
}

} // namespace

InstrumentSystemObject::InstrumentSystemObject(std::shared_ptr<SystemSettings> settings,
                                               DisplayFormatsReader readDisplayFormats)
    : m_settings(std::move(settings)), m_readDisplayFormats(std::move(readDisplayFormats)),
      m_journal(ReceivedJournal::Shared(ReceivedJournal::InDataFolder())),
      m_notKept(m_journal->Path())
{
    m_statusWrite.setSingleShot(true);
    m_statusWrite.setInterval(0);
    QObject::connect(&m_statusWrite, &QTimer::timeout, [this] { WritePendingTestStatuses(); });
    m_storeRetry.setSingleShot(true);
    QObject::connect(&m_storeRetry, &QTimer::timeout, [this] { StoreWaitingLines(false); });
}

std::shared_ptr<SystemSettings> InstrumentSystemObject::Settings() const
{
    if (m_readDisplayFormats)
        m_readDisplayFormats(*m_settings);
    return m_settings;
}

InstrumentSystemObject::~InstrumentSystemObject()
{
    LeaveLinkChannel();
    // Released without Stop (a session start that failed half way): the subscribers may be gone
    // already, so nothing is announced; what cannot be stored stays in the journal.
    m_resultChannel.reset();
    m_errorChannel.reset();
    StoreWaitingLinesAtEnd();
}

void InstrumentSystemObject::SetErrorChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_errorChannel = std::move(objChannel);
}

void InstrumentSystemObject::SetLinkChannel(std::shared_ptr<EventChannel> objChannel)
{
    LeaveLinkChannel();
    m_linkChannel = std::move(objChannel);
    if (!m_linkChannel)
        return;
    // Before the first line of this run is heard, so that what an earlier run received is
    // stored first, in the order it came.
    StoreJournaledLines();
    m_linkCookie = m_linkChannel->Subscribe(LinkEvent::InstrumentStatus, this);
}

void InstrumentSystemObject::SetFileTransfer(std::shared_ptr<FileTransfer> objFileTransfer)
{
    m_fileTransfer = std::move(objFileTransfer);
}

void InstrumentSystemObject::SetResultDataChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_resultChannel = std::move(objChannel);
    // What the registry or the day changes of a pack's kit reaches the screens as a new word of
    // the instrument would.
    if (m_resultChannel)
        m_packs.Watch(m_model, [this] { Publish({{ResultDataEvent::Reagents, QVariant()}}); });
    else
        m_packs.StopWatching();
}

void InstrumentSystemObject::Stop()
{
    m_packs.StopWatching();
    LeaveLinkChannel();
    StoreWaitingLinesAtEnd();
    m_resultChannel.reset();
    m_errorChannel.reset();
    m_fileTransfer.reset();
}

void InstrumentSystemObject::LeaveLinkChannel()
{
    if (m_linkChannel)
        m_linkChannel->Unsubscribe(LinkEvent::InstrumentStatus, m_linkCookie);
    m_linkChannel.reset();
    m_linkCookie = 0;
}

bool InstrumentSystemObject::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    if (lEventID != LinkEvent::InstrumentStatus)
        return true;
    const QString line = vData.toString();
    const ReceivedJournal::Handed handed = m_journal->TakeHandedOn(line);
    // Taken from the journal with the lines that waited there when this object started: it is
    // stored from there.
    if (handed.kind == ReceivedJournal::Handed::TakenAlready)
        return true;
    try {
        const InstrumentMessage message = InstrumentMessage::Parse(line);
        if (message.Keyword() == QLatin1String("TESTSTATUS")) {
            KeepTestStatus(message, line, handed);
            return true;
        }
        // A message that announces a sample or a result finds its tests' statuses stored.
        if (AnnouncesSample(message.Keyword()))
            WritePendingTestStatuses();
        if (message.Keyword() == QLatin1String("FINISHED"))
            StoreFinishedSample(message, line, handed);
        else
            Publish(m_model.Apply(message));
    } catch (const ComError &error) {
        ReportRefused(QStringLiteral("A finished sample's line"), line, error);
        // Refused before it joined any line-up: it no longer waits, and is not lost.
        if (handed.kind == ReceivedJournal::Handed::Kept)
            m_journal->Settle(handed.record);
        if (handed.named)
            m_notKept.Strike(*handed.named);
    }
    return true;
}

void InstrumentSystemObject::ReportNotApplied(const ComError &error, const QString &sLine) const
{
    ReportToErrorChannel(m_errorChannel, InstrumentSystemError::MessageNotApplied, Source,
                         MessageQuote::Refusal(sLine, error.description()));
}

SampleStore &InstrumentSystemObject::Store()
{
    if (!m_store)
        m_store = New<SampleStore>();
    return *m_store;
}

InstrumentSystemObject::WaitingLine InstrumentSystemObject::ReadWaitingLine(const QString &sLine)
{
    const InstrumentMessage message = InstrumentMessage::Parse(sLine);
    WaitingLine waiting{sLine, std::nullopt, {}, std::nullopt, false, std::nullopt};
    if (message.Keyword() == QLatin1String("FINISHED")) {
        waiting.sample = RunMessage::ReadFinished(message);
    } else {
        const RunMessage::TestStatus status = RunMessage::ReadTestStatus(message);
        waiting.status = {status.WorklistID, status.TestName, status.KitLot, status.Status};
    }
    return waiting;
}

// The instrument reports the statuses of many tubes in one go; they are written together once
// the link has no more lines waiting, so that each does not cost a write of its own. Behind lines
// that wait for the store, a status waits too: the lines are stored in the order they came.
void InstrumentSystemObject::KeepTestStatus(const InstrumentMessage &message, const QString &sLine,
                                            const ReceivedJournal::Handed &handed)
{
    const RunMessage::TestStatus status = RunMessage::ReadTestStatus(message);
    WaitingLine waiting{sLine,
                        std::nullopt,
                        {status.WorklistID, status.TestName, status.KitLot, status.Status},
                        std::nullopt,
                        false,
                        std::nullopt};
    // A status that did not come from the port's journal is written there only once it has to
    // wait: the simulated instrument runs what it had started again after a stop.
    if (handed.kind != ReceivedJournal::Handed::NotHandedOn || !m_waiting.isEmpty())
        Journal(waiting, handed);
    if (!m_waiting.isEmpty()) {
        m_waiting.append(waiting);
        return;
    }
    m_pendingStatuses.append(waiting);
    m_statusWrite.start();
}

void InstrumentSystemObject::WritePendingTestStatuses()
{
    m_statusWrite.stop();
    if (m_pendingStatuses.isEmpty())
        return;
    QList<WaitingLine> lines = std::exchange(m_pendingStatuses, {});
    QList<TestStatusChange> changes;
    for (const WaitingLine &line : lines)
        changes.append(line.status);
    QList<RefusedStatusChange> refused;
    try {
        refused = Store().RecordTestStatusesWithoutWaiting(changes);
    } catch (const ComError &error) {
        if (StoreError::IsPassing(error.number())) {
            for (WaitingLine &line : lines) {
                if (!line.record)
                    Journal(line, {});
            }
            JoinWaiting(std::move(lines), error);
            return;
        }
        for (qsizetype index = 0; index < changes.size(); ++index)
            refused.append({index, error});
    }
    for (const WaitingLine &line : lines)
        Settled(line);
    for (const RefusedStatusChange &change : refused)
        ReportNotApplied(change.Error, lines.at(change.Index).line);
    AnnounceStatuses(changes, refused);
}

// A finished sample is on the disk before the store is tried: the instrument never sends it
// again, and a stop in the middle of the store's transaction would lose it otherwise. Behind lines
// that wait it waits too, so that they are stored in the order they came.
void InstrumentSystemObject::StoreFinishedSample(const InstrumentMessage &message,
                                                 const QString &sLine,
                                                 const ReceivedJournal::Handed &handed)
{
    WaitingLine finished{sLine,       RunMessage::ReadFinished(message), {}, std::nullopt, false,
                         std::nullopt};
    Journal(finished, handed);
    if (!m_waiting.isEmpty()) {
        m_waiting.append(finished);
        return;
    }
    const FinishedSample &sample = *finished.sample;
    StoredSample stored;
    try {
        stored = Store().StoreFinishedSampleWithoutWaiting(sample);
    } catch (const ComError &error) {
        if (StoreError::IsPassing(error.number())) {
            JoinWaiting({finished}, error);
            return;
        }
        Refused(sample, sLine, error);
        Settled(finished);
        return;
    }
    Settled(finished);
    Stored(sample, stored);
}

void InstrumentSystemObject::Journal(WaitingLine &line, const ReceivedJournal::Handed &handed)
{
    if (handed.kind == ReceivedJournal::Handed::Kept) {
        line.record = handed.record;
    } else if (handed.kind == ReceivedJournal::Handed::NotKept) {
        line.named = handed.named;
        ReportNotKept(line, handed.problem);
    } else {
        QString problem;
        line.record = m_journal->AppendTaken(line.line, &problem);
        if (!line.record) {
            line.named = m_notKept.Add(line.line);
            ReportNotKept(line, problem);
        }
    }
    if (const std::optional<qint64> lines = m_journal->RoomRunningLow())
        ReportToErrorChannel(m_errorChannel, InstrumentSystemError::JournalRoomLow, Source,
                             QStringLiteral("The room set aside in %1 holds about %2 more lines.")
                                 .arg(m_journal->Path())
                                 .arg(*lines));
}

void InstrumentSystemObject::ReportNotKept(const WaitingLine &line, const QString &sProblem)
{
    if (!line.named)
        WriteToSystemLog(QStringLiteral("Not kept on disk, nor named there, until the store has "
                                        "it (%1): %2")
                             .arg(sProblem, line.line));
    if (std::exchange(m_notKeptReported, true))
        return;
    ReportToErrorChannel(m_errorChannel, InstrumentSystemError::WaitingLineNotKept, Source,
                         QStringLiteral("%1 is not kept on disk until the store has it: %2. Each "
                                        "line not kept is named in %3 until it is stored.")
                             .arg(Shown(line.sample, line.line), sProblem,
                                  line.named ? m_notKept.Path() : SystemLog));
}

void InstrumentSystemObject::JoinWaiting(QList<WaitingLine> lines, const ComError &error)
{
    m_waiting.append(std::move(lines));
    ReportWaiting(m_waiting.constFirst(), error);
}

void InstrumentSystemObject::StoreJournaledLines()
{
    if (std::exchange(m_journalRead, true))
        return;
    const ReceivedJournal::Contents kept = m_journal->TakeWaiting();
    if (!kept.problem.isEmpty())
        ReportToErrorChannel(m_errorChannel, InstrumentSystemError::JournalNotOpened, Source,
                             QStringLiteral("%1. Results the instrument sent may wait in it: they "
                                            "are not stored, and the file is kept as it is.")
                                 .arg(kept.problem));
    if (!kept.unreadable.isEmpty()) {
        const UnreadableRecords::Kept told =
            UnreadableRecords::KeepForAPerson(kept.unreadable, m_journal->Path());
        if (told.keptElsewhere)
            m_journal->UnreadableKeptElsewhere();
        ReportToErrorChannel(m_errorChannel, InstrumentSystemError::KeptLinesUnreadable, Source,
                             told.report);
    }
    KeepLinesLostEarlier();
    JoinJournaled(kept.waiting, true);
    // A commit at a time, the rest from the event loop: what an earlier run left can be thousands
    // of lines, and the session's start does not wait for them. The lines of this run join them
    // behind, so the order holds.
    StoreWaitingLines(false);
}

void InstrumentSystemObject::KeepLinesLostEarlier()
{
    const LinesNotKept::Left left = m_notKept.Take();
    if (left.names.isEmpty())
        return;
    QString problem;
    const bool kept = UnfiledResults::KeepLines(
        QStringLiteral("Lost: received while the disk was full, not kept on disk and not stored "
                       "before the program stopped; only its name is known"),
        left.names, &problem);
    if (kept)
        m_notKept.KeptElsewhere(left);
    else
        m_notKept.GiveBack(left);
    ReportToErrorChannel(
        m_errorChannel, InstrumentSystemError::WaitingSamplesNotStored, Source,
        QStringLiteral("Lost by an earlier session, not kept on disk: %1 lines, named in %2: %3.")
            .arg(left.names.size())
            .arg(kept ? UnfiledResults::Path()
                      : QStringLiteral("%1 (%2)").arg(m_notKept.Path(), problem),
                 left.names.join(QLatin1String(", "))));
}

void InstrumentSystemObject::JoinJournaled(const QList<ReceivedJournal::Record> &records,
                                           bool bFromEarlierRun)
{
    for (const ReceivedJournal::Record &record : records) {
        try {
            WaitingLine line = ReadWaitingLine(record.line);
            line.record = record.number;
            line.fromEarlierRun = bFromEarlierRun;
            m_waiting.append(std::move(line));
        } catch (const ComError &error) {
            ReportRefused(QStringLiteral("A finished sample's line"), record.line, error);
            m_journal->Settle(record.number);
        }
    }
}

// The events announce what the store holds, so they go out only once it took the sample. A line
// leaves the line-up (and then the journal) only once it is stored or refused for good, so none
// is stored twice.
void InstrumentSystemObject::StoreWaitingLines(bool bAllNow)
{
    QElapsedTimer held;
    held.start();
    while (!m_waiting.isEmpty()) {
        const bool stored = m_waiting.constFirst().sample ? StoreWaitingSamples(SamplesPerCommit)
                                                          : StoreWaitingStatuses();
        if (!stored)
            return;
        if (!bAllNow && !m_waiting.isEmpty() && held.elapsed() >= StoreSliceMs) {
            m_storeRetry.start(0);
            return;
        }
    }
    // A subscriber may have ended the session while a sample was announced: what was left
    // waiting then stays in the journal for the next start.
    if (m_ended)
        return;
    m_storeRetry.stop();
    m_notKeptReported = false;
    if (std::exchange(m_waitReported, false))
        ReportToErrorChannel(m_errorChannel, InstrumentSystemError::WaitingSamplesStored, Source,
                             QString());
}

bool InstrumentSystemObject::StoreWaitingStatuses()
{
    qsizetype count = 0;
    QList<TestStatusChange> changes;
    for (; count < m_waiting.size() && !m_waiting.at(count).sample; ++count)
        changes.append(m_waiting.at(count).status);
    QList<RefusedStatusChange> refused;
    try {
        refused = Store().RecordTestStatusesWithoutWaiting(changes);
    } catch (const ComError &error) {
        if (StoreError::IsPassing(error.number())) {
            ReportWaiting(m_waiting.constFirst(), error);
            return false;
        }
        for (qsizetype index = 0; index < count; ++index)
            refused.append({index, error});
    }
    const QList<WaitingLine> done = m_waiting.mid(0, count);
    m_waiting.remove(0, count);
    for (const WaitingLine &line : done)
        Settled(line);
    for (const RefusedStatusChange &change : refused)
        ReportNotApplied(change.Error, done.at(change.Index).line);
    AnnounceStatuses(changes, refused);
    return true;
}

// The statuses the store took are announced once it holds them, so that a list of the worklist
// on view shows what the instrument does with its entries.
void InstrumentSystemObject::AnnounceStatuses(const QList<TestStatusChange> &changes,
                                              const QList<RefusedStatusChange> &refused)
{
    QSet<qsizetype> refusedAt;
    for (const RefusedStatusChange &change : refused)
        refusedAt.insert(change.Index);
    QVariantList entries;
    for (qsizetype index = 0; index < changes.size(); ++index) {
        const QVariant entry(changes.at(index).WorklistID);
        if (!refusedAt.contains(index) && !entries.contains(entry))
            entries.append(entry);
    }
    if (!entries.isEmpty())
        Publish({{ResultDataEvent::WorklistStatuses, entries}});
}

bool InstrumentSystemObject::StoreWaitingSamples(qsizetype most)
{
    const WaitingLine &next = m_waiting.constFirst();
    QList<FinishedSample> samples;
    QList<StoredSample> stored;
    try {
        // Stored just before an earlier run was stopped, before its record was settled.
        if (next.fromEarlierRun && Store().HoldsSample(*next.sample)) {
            Settled(m_waiting.takeFirst());
            return true;
        }
        samples = SamplesToStore(most);
        stored = Store().StoreFinishedSamplesWithoutWaiting(samples);
    } catch (const ComError &error) {
        if (StoreError::IsPassing(error.number())) {
            ReportWaiting(next, error);
            return false;
        }
        // Nothing of them was stored: the first alone tells whether it is the one refused.
        if (samples.size() > 1)
            return StoreWaitingSamples(1);
        const WaitingLine refused = m_waiting.takeFirst();
        Refused(*refused.sample, refused.line, error);
        Settled(refused);
        return true;
    }
    // All leave the line-up before any is announced: a subscriber that ends the session then
    // finds none of them waiting, to be stored again.
    const QList<WaitingLine> done = m_waiting.mid(0, stored.size());
    m_waiting.remove(0, stored.size());
    for (const WaitingLine &line : done)
        Settled(line);
    for (qsizetype index = 0; index < done.size(); ++index)
        Stored(*done.at(index).sample, stored.at(index));
    return true;
}

QList<FinishedSample> InstrumentSystemObject::SamplesToStore(qsizetype most)
{
    QList<FinishedSample> samples{*m_waiting.constFirst().sample};
    for (qsizetype index = 1; index < m_waiting.size() && samples.size() < most; ++index) {
        const WaitingLine &line = m_waiting.at(index);
        if (!line.sample || (line.fromEarlierRun && Store().HoldsSample(*line.sample)))
            break;
        samples.append(*line.sample);
    }
    return samples;
}

void InstrumentSystemObject::Settled(const WaitingLine &line)
{
    if (line.record)
        m_journal->Settle(*line.record);
    if (line.named)
        m_notKept.Strike(*line.named);
}

void InstrumentSystemObject::ReportWaiting(const WaitingLine &first, const ComError &error)
{
    m_waitCause = error.number();
    m_storeRetry.start(StoreRetryMs);
    if (std::exchange(m_waitReported, true))
        return;
    ReportToErrorChannel(m_errorChannel, InstrumentSystemError::SamplesWaitForStore, Source,
                         QStringLiteral("%1 and the samples after it wait to be stored, their "
                                        "entries in process. %2")
                             .arg(Shown(first.sample, first.line), error.description()));
}

void InstrumentSystemObject::Stored(const FinishedSample &sample, const StoredSample &stored)
{
    QList<StatusEvent> events = m_model.ApplyStored(sample, stored, ShownResults(sample, stored));
    events.append({ResultDataEvent::WorklistStatuses, QVariantList{sample.WorklistID}});
    Publish(events);
    if (!stored.Differences.isEmpty())
        ReportToErrorChannel(m_errorChannel, InstrumentSystemError::SampleDiffersFromEntry, Source,
                             DifferencesText(sample, stored.Differences));
    if (!stored.KitLotsLeftOut.isEmpty())
        ReportToErrorChannel(m_errorChannel, InstrumentSystemError::KitLotLeftOut, Source,
                             KitLotsLeftOutText(sample, stored.KitLotsLeftOut));
}

void InstrumentSystemObject::Refused(const FinishedSample &sample, const QString &sLine,
                                     const ComError &error)
{
    if (error.number() != InstrumentRunError::UnknownEntry) {
        ReportRefused(QStringLiteral("Sample %1 of %2")
                          .arg(sample.SampleID)
                          .arg(EntryName(AsSampled(sample))),
                      sLine, error);
        return;
    }
    std::optional<NamedEntry> entry;
    try {
        entry = Store().CurrentEntry(sample.WorklistID);
    } catch (const ComError &) {
        // Named as the instrument reported it only: the store cannot be read now.
    }
    const QString what = QStringLiteral("Sample %1 of %2 was not stored under its entry, %3")
                             .arg(sample.SampleID)
                             .arg(EntryName(AsSampled(sample)),
                                  entry ? QStringLiteral("now %1").arg(EntryName(*entry))
                                        : QStringLiteral("which has left the worklist"));
    QString problem;
    const QString report =
        UnfiledResults::Keep(what + QStringLiteral(" (") + error.description() + QLatin1Char(')'),
                             sLine, &problem)
            ? QStringLiteral("%1. Its line is kept in %2.").arg(what, UnfiledResults::Path())
            : QStringLiteral("%1. Its line could not be kept (%2): %3")
                  .arg(what, problem, MessageQuote::Printable(sLine));
    ReportToErrorChannel(m_errorChannel, InstrumentSystemError::SampleNotFiled, Source, report);
}

// A finished sample's line refused for good is settled in the journal, and the instrument never
// sends it again: the line is kept whole for a person, since the report that names it is cut short
// on the error path. Any other line is only reported.
void InstrumentSystemObject::ReportRefused(const QString &sWhat, const QString &sLine,
                                           const ComError &error) const
{
    if (InstrumentMessage::KeywordOf(sLine) != QLatin1String("FINISHED")) {
        ReportNotApplied(error, sLine);
        return;
    }
    QString problem;
    // Said before the line's quote: the report is cut at 255 characters.
    const QString kept =
        UnfiledResults::Keep(sWhat + QStringLiteral(" was refused: ") + error.description(), sLine,
                             &problem)
            ? QStringLiteral(" Kept whole in %1.").arg(QFileInfo(UnfiledResults::Path()).fileName())
            : QStringLiteral(" Not kept in %1 (%2).")
                  .arg(QFileInfo(UnfiledResults::Path()).fileName(), problem);
    ReportToErrorChannel(m_errorChannel, InstrumentSystemError::MessageNotApplied, Source,
                         MessageQuote::Refusal(sLine, error.description() + kept));
}

// The test statuses not yet written join the lines that wait when the store refuses them.
// Nothing waits for another program's lock: every line is on the disk already, and a stop from
// the system is given little time.
void InstrumentSystemObject::StoreWaitingLinesAtEnd()
{
    WritePendingTestStatuses();
    // The port writes each line to the journal before it hands it on to this thread: those read
    // just before the end may not have reached this object yet. They join the lines that wait,
    // after them as they came, so that the end stores them or counts them with the others. Once
    // only: the end comes again as the object goes.
    if (std::exchange(m_journalRead, false))
        JoinJournaled(m_journal->TakeWaiting().waiting, false);
    if (m_waiting.isEmpty())
        return;
    StoreWaitingLines(true);
    if (m_waiting.isEmpty())
        return;
    m_ended = true;
    m_storeRetry.stop();
    QStringList kept;
    QList<WaitingLine> lost;
    qsizetype keptStatuses = 0;
    QList<qint64> records;
    const QList<WaitingLine> waiting = std::exchange(m_waiting, {});
    for (const WaitingLine &line : waiting) {
        if (!line.record)
            lost.append(line);
        else if (line.sample)
            kept.append(Shown(line.sample, line.line));
        else
            ++keptStatuses;
        if (line.record)
            records.append(*line.record);
    }
    // The next session of this program takes them again, as the next start would.
    m_journal->GiveBack(records);
    // What is lost comes first: a report is cut at 255 characters on the error path.
    QStringList said;
    if (!lost.isEmpty())
        said.append(KeepLost(lost));
    if (!kept.isEmpty() || keptStatuses > 0)
        said.append(QStringLiteral("%1 finished samples and %2 test statuses wait in %3; the next "
                                   "start stores them before its run: %4.")
                        .arg(kept.size())
                        .arg(keptStatuses)
                        .arg(m_journal->Path(), kept.join(QLatin1String(", "))));
    if (m_waitCause == StoreError::FileRefused)
        said.append(NameForAPerson(waiting));
    const QString report = said.join(QLatin1Char(' '));
    ReportToErrorChannel(m_errorChannel, InstrumentSystemError::WaitingSamplesNotStored, Source,
                         report);
    // The session's error path may be closed by now (the error monitor stops first), and a stop
    // from the system ends the program: it is kept aside for the next start to write to the
    // session event log, and the system's log and the standard error output keep it too.
    QString problem;
    if (!EventsKeptAside::Keep(
            {{QDateTime::currentDateTime(), InstrumentSystemError::WaitingSamplesNotStored, Source,
              report.left(255), m_userID}},
            &problem))
        std::fprintf(stderr, "TESSARYN: %s\n", qUtf8Printable(problem));
    std::fprintf(stderr, "TESSARYN: %s\n", qUtf8Printable(report));
    std::fflush(stderr);
    WriteToSystemLog(report);
}

QString InstrumentSystemObject::KeepLost(const QList<WaitingLine> &lost)
{
    QStringList lines;
    QStringList shown;
    for (const WaitingLine &line : lost) {
        lines.append(line.line);
        shown.append(Shown(line.sample, line.line));
    }
    QString problem;
    const bool kept = UnfiledResults::KeepLines(
        QStringLiteral("Lost: not kept on disk and not stored before the session ended"), lines,
        &problem);
    qsizetype named = 0;
    for (const WaitingLine &line : lost) {
        if (line.named && kept)
            m_notKept.Strike(*line.named);
        named += line.named ? 1 : 0;
    }
    QStringList where;
    if (kept)
        where.append(QStringLiteral("kept whole in %1").arg(UnfiledResults::Path()));
    if (!kept && named > 0)
        where.append(QStringLiteral("%1 named in %2 (the next start keeps them in %3)")
                         .arg(named)
                         .arg(m_notKept.Path(), UnfiledResults::Path()));
    if (!kept && named < lost.size())
        where.append(QStringLiteral("%1 named in %2 only").arg(lost.size() - named).arg(SystemLog));
    return QStringLiteral("Not kept on disk, and so lost with the session: %1 lines, %2: %3.")
        .arg(lost.size())
        .arg(where.join(QLatin1String(", ")), shown.join(QLatin1String(", ")));
}

// A start on a sound database stores the waiting lines kept in the journal, which may be long in
// coming once the database failed its check: meanwhile each finished sample is named, with its
// line, for a person to read where the samples the store did not file are. It stays in the
// journal.
QString InstrumentSystemObject::NameForAPerson(const QList<WaitingLine> &lines) const
{
    QString problem;
    for (const WaitingLine &line : lines) {
        if (!line.sample || !line.record)
            continue;
        const QString why = QStringLiteral("Sample %1 of %2 waits in %3: the database failed its "
                                           "check of every page and took no write")
                                .arg(line.sample->SampleID)
                                .arg(EntryName(AsSampled(*line.sample)), m_journal->Path());
        if (!UnfiledResults::Keep(why, line.line, &problem))
            return QStringLiteral("The database failed its check; they could not be named in "
                                  "%1 (%2).")
                .arg(UnfiledResults::Path(), problem);
    }
    return QStringLiteral("The database failed its check: they are named in %1 too.")
        .arg(UnfiledResults::Path());
}

// Each stored result as the operator reads it everywhere else (results review, reports, the
// LIS): the value in the test's current unit, with the result's decimals in the display number
// format, and the unit; a failed test by the instrument's remark. The sample is stored already:
// a result whose text cannot be read back shows none rather than hold back the others.
QStringList InstrumentSystemObject::ShownResults(const FinishedSample &sample,
                                                 const StoredSample &stored)
{
    QStringList shown;
    std::shared_ptr<ResultTextCollab> texts;
    for (qsizetype index = 0; index < sample.Results.size(); ++index) {
        const FinishedResult &result = sample.Results[index];
        if (RunStatus::IsError(result.Status) || index >= stored.ResultKeys.size()) {
            shown.append(result.ExtraText);
            continue;
        }
        try {
            if (!texts)
                texts = New<ResultTextCollab>();
            const QString value = texts->GetResultText(
                stored.ResultKeys[index], static_cast<qint16>(Settings()->NumberFormat));
            const QString units = texts->Units();
            shown.append(units.isEmpty() ? value : value + QLatin1Char(' ') + units);
        } catch (const ComError &) {
            shown.append(QString());
        }
    }
    return shown;
}

void InstrumentSystemObject::Publish(const QList<StatusEvent> &events)
{
    // A subscriber may stop this object (or replace the channel) while it handles an event.
    const std::shared_ptr<EventChannel> channel = m_resultChannel;
    for (const StatusEvent &event : events) {
        if (!channel || m_resultChannel != channel)
            return;
        m_model.Announcing(event);
        channel->Publish(event.id, event.data);
    }
}

double InstrumentSystemObject::ReagentTemperature() const
{
    return m_model.Temperature(InstrumentModel::Reagent).Latest();
}

double InstrumentSystemObject::MainCarouselTemperature() const
{
    return m_model.Temperature(InstrumentModel::MainCarouselZone).Latest();
}

double InstrumentSystemObject::LuminometerTemperature() const
{
    return m_model.Temperature(InstrumentModel::LuminometerZone).Latest();
}

double InstrumentSystemObject::AmbientSystemTemperature() const
{
    return m_model.Temperature(InstrumentModel::AmbientSystem).Latest();
}

double InstrumentSystemObject::AmbientElectricalTemperature() const
{
    return m_model.Temperature(InstrumentModel::AmbientElectrical).Latest();
}

double InstrumentSystemObject::AverageReagentTemperature() const
{
    return m_model.Temperature(InstrumentModel::Reagent).Average();
}

double InstrumentSystemObject::AverageMainCarouselTemperature() const
{
    return m_model.Temperature(InstrumentModel::MainCarouselZone).Average();
}

double InstrumentSystemObject::AverageLuminometerTemperature() const
{
    return m_model.Temperature(InstrumentModel::LuminometerZone).Average();
}

double InstrumentSystemObject::AverageAmbientSystemTemperature() const
{
    return m_model.Temperature(InstrumentModel::AmbientSystem).Average();
}

double InstrumentSystemObject::AverageAmbientElectricalTemperature() const
{
    return m_model.Temperature(InstrumentModel::AmbientElectrical).Average();
}

ItemCollection<ReagentWedgeItem> InstrumentSystemObject::ReagentWedges() const
{
    return m_model.ReagentWedges();
}

ItemCollection<TubeItem> InstrumentSystemObject::LoadChainTubes() const
{
    return m_model.Tubes(TubeArea::LoadChain);
}

ItemCollection<TubeItem> InstrumentSystemObject::MainCarouselTubes() const
{
    return m_model.Tubes(TubeArea::MainCarousel);
}

ItemCollection<TubeItem> InstrumentSystemObject::LuminometerTubes() const
{
    return m_model.Tubes(TubeArea::Luminometer);
}

void InstrumentSystemObject::GetSampleSummary(qint32 lSampleID, SampleSummaryRecord &record) const
{
    const std::optional<SampleSummaryRecord> sample = m_model.Sample(lSampleID);
    if (!sample)
        NotReported(QStringLiteral("sample %1").arg(lSampleID));
    record = *sample;
}

void InstrumentSystemObject::GetLatestResult(ResultSummaryRecord &record) const
{
    if (!m_model.LatestResult())
        NotReported(QStringLiteral("a result"));
    record = *m_model.LatestResult();
}

void InstrumentSystemObject::GetKitStatus(qint32 lKitID, bool bRequired,
                                          KitStatusRecord &record) const
{
    const std::optional<KitStatusRecord> kit = m_packs.Kit(m_model, lKitID);
    if (kit) {
        record = *kit;
        return;
    }
    if (bRequired)
        NotReported(QStringLiteral("kit %1").arg(lKitID));
    record = KitStatusRecord();
    record.KitID = lKitID;
}
