#include "platform/instrument/InstrumentSystemObject.h"

#include "components/ComponentRegistry.h"
#include "components/EventLog.h"
#include "components/InstrumentLink.h"
#include "components/StoreErrors.h"
#include "components/ReviewData.h"
#include "platform/instrument/ErrorChannelReport.h"
#include "platform/instrument/MessageQuote.h"
#include "platform/instrument/RunMessage.h"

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

// How often samples that wait for the store are tried again.
constexpr int StoreRetryMs = 1000;

// A waiting sample as the operator finds it on the instrument and the worklist.
QString Shown(const FinishedSample &sample, const QString &sLine)
{
    return QStringLiteral("%1 (cup %2)").arg(MessageQuote::Identity(sLine)).arg(sample.Cup);
}

} // namespace

InstrumentSystemObject::InstrumentSystemObject(std::shared_ptr<SystemSettings> settings,
                                               DisplayFormatsReader readDisplayFormats)
    : m_settings(std::move(settings)), m_readDisplayFormats(std::move(readDisplayFormats))
{
    m_statusWrite.setSingleShot(true);
    m_statusWrite.setInterval(0);
    QObject::connect(&m_statusWrite, &QTimer::timeout, [this] { WritePendingTestStatuses(); });
    m_storeRetry.setInterval(StoreRetryMs);
    QObject::connect(&m_storeRetry, &QTimer::timeout, [this] { StoreWaitingSamples(false); });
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
    WritePendingTestStatuses();
    // Released without Stop (a session start that failed half way): the subscribers may be gone
    // already, so nothing is announced; what cannot be stored goes to the system's log.
    m_resultChannel.reset();
    m_errorChannel.reset();
    StoreWaitingSamplesAtEnd();
}

void InstrumentSystemObject::SetErrorChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_errorChannel = std::move(objChannel);
}

void InstrumentSystemObject::SetLinkChannel(std::shared_ptr<EventChannel> objChannel)
{
    LeaveLinkChannel();
    m_linkChannel = std::move(objChannel);
    if (m_linkChannel)
        m_linkCookie = m_linkChannel->Subscribe(LinkEvent::InstrumentStatus, this);
}

void InstrumentSystemObject::SetFileTransfer(std::shared_ptr<FileTransfer> objFileTransfer)
{
    m_fileTransfer = std::move(objFileTransfer);
}

void InstrumentSystemObject::SetResultDataChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_resultChannel = std::move(objChannel);
}

void InstrumentSystemObject::Stop()
{
    LeaveLinkChannel();
    WritePendingTestStatuses();
    StoreWaitingSamplesAtEnd();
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
    try {
        const InstrumentMessage message = InstrumentMessage::Parse(line);
        if (message.Keyword() == QLatin1String("TESTSTATUS")) {
            KeepTestStatus(message, line);
            return true;
        }
        // A message that announces a sample or a result finds its tests' statuses stored.
        if (AnnouncesSample(message.Keyword()))
            WritePendingTestStatuses();
        if (message.Keyword() == QLatin1String("FINISHED"))
            StoreFinishedSample(message, line);
        else
            Publish(m_model.Apply(message));
    } catch (const ComError &error) {
        ReportNotApplied(error, line);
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

// The instrument reports the statuses of many tubes in one go; they are written together once
// the link has no more lines waiting, so that each does not cost a write of its own.
void InstrumentSystemObject::KeepTestStatus(const InstrumentMessage &message, const QString &sLine)
{
    const RunMessage::TestStatus status = RunMessage::ReadTestStatus(message);
    m_pendingStatuses.append({status.WorklistID, status.TestName, status.KitLot, status.Status});
    m_pendingStatusLines.append(sLine);
    m_statusWrite.start();
}

void InstrumentSystemObject::WritePendingTestStatuses()
{
    m_statusWrite.stop();
    if (m_pendingStatuses.isEmpty())
        return;
    const QList<TestStatusChange> changes = std::exchange(m_pendingStatuses, {});
    const QStringList lines = std::exchange(m_pendingStatusLines, {});
    try {
        for (const RefusedStatusChange &refused : Store().RecordTestStatuses(changes))
            ReportNotApplied(refused.Error, lines.at(refused.Index));
    } catch (const ComError &error) {
        for (const QString &line : lines)
            ReportNotApplied(error, line);
    }
}

// A sample joins those waiting already, so that samples are stored in the order they finished.
void InstrumentSystemObject::StoreFinishedSample(const InstrumentMessage &message,
                                                 const QString &sLine)
{
    const bool firstInLine = m_waitingSamples.isEmpty();
    m_waitingSamples.append({RunMessage::ReadFinished(message), sLine});
    StoreWaitingSamples(firstInLine);
}

// The events announce what the store holds, so they go out only once it took the sample. A
// sample leaves the line only once it is stored (or refused for good), so none is stored twice.
void InstrumentSystemObject::StoreWaitingSamples(bool bWait)
{
    while (!m_waitingSamples.isEmpty()) {
        const WaitingSample &next = m_waitingSamples.first();
        StoredSample stored;
        try {
            stored = bWait ? Store().StoreFinishedSample(next.sample)
                           : Store().StoreFinishedSampleWithoutWaiting(next.sample);
        } catch (const ComError &error) {
            if (!StoreError::IsPassing(error.number())) {
                ReportNotApplied(error, m_waitingSamples.takeFirst().line);
                continue;
            }
            if (!m_storeRetry.isActive()) {
                m_storeRetry.start();
                ReportToErrorChannel(m_errorChannel, InstrumentSystemError::SamplesWaitForStore,
                                     Source,
                                     QStringLiteral("%1 and the samples after it wait to be "
                                                    "stored, their entries in process. %2")
                                         .arg(Shown(next.sample, next.line), error.description()));
            }
            return;
        }
        const WaitingSample done = m_waitingSamples.takeFirst();
        Publish(m_model.ApplyStored(done.sample, stored, ShownResults(done.sample, stored)));
    }
    if (m_storeRetry.isActive()) {
        m_storeRetry.stop();
        ReportToErrorChannel(m_errorChannel, InstrumentSystemError::WaitingSamplesStored, Source,
                             QString());
    }
}

void InstrumentSystemObject::StoreWaitingSamplesAtEnd()
{
    if (m_waitingSamples.isEmpty())
        return;
    StoreWaitingSamples(true);
    if (m_waitingSamples.isEmpty())
        return;
    m_storeRetry.stop();
    QStringList samples;
    for (const WaitingSample &waiting : std::exchange(m_waitingSamples, {}))
        samples.append(Shown(waiting.sample, waiting.line));
    // The simulator starts what was in process again at its next start; the instrument reports
    // a sample once, so its results are gone with this program's memory.
    const QString fate =
        m_settings->SimulationMode
            ? QStringLiteral("their entries stay in process and run again from the beginning at "
                             "the next start")
            : QStringLiteral("their entries stay in process; the instrument does not report "
                             "them again: run them again");
    const QString report = QStringLiteral("%1 finished samples were not stored: %2. %3")
                               .arg(samples.size())
                               .arg(fate, samples.join(QLatin1String(", ")));
    ReportToErrorChannel(m_errorChannel, InstrumentSystemError::WaitingSamplesNotStored, Source,
                         report);
    // The session's error path may be closed by now: the system's log keeps it too.
    try {
        New<EventLog>()->WriteError(report);
    } catch (const ComError &) {
        qWarning().noquote() << report;
    }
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
    const std::optional<KitStatusRecord> kit = m_model.Kit(lKitID);
    if (kit) {
        record = *kit;
        return;
    }
    if (bRequired)
        NotReported(QStringLiteral("kit %1").arg(lKitID));
    record = KitStatusRecord();
    record.KitID = lKitID;
}
