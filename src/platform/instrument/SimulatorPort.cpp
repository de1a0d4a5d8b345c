#include "platform/instrument/SimulatorPort.h"

#include "components/ComponentRegistry.h"
#include "platform/instrument/InstrumentMessage.h"

namespace {

// The messages of the instrument's tubes and samples, which the worklist run sends itself.
const QStringList WorklistKeywords = {QStringLiteral("TUBE"),   QStringLiteral("PLACE"),
                                      QStringLiteral("REMOVE"), QStringLiteral("ADVANCE"),
                                      QStringLiteral("SAMPLE"), QStringLiteral("RESULT")};

// The plan the worklist run reads; none where no store registered one (the replay alone runs).
std::shared_ptr<RunPlan> RegisteredRunPlan()
{
    try {
        return New<RunPlan>();
    } catch (const ComError &error) {
        if (error.number() != ComError::ClassNotRegistered)
            throw;
    }
    return nullptr;
}

} // namespace

SimulatorPort::SimulatorPort(std::shared_ptr<EventChannel> channel) : PortBase(std::move(channel))
{
    m_replayTimer.setSingleShot(true);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(0);
    m_cycleTimer.setSingleShot(true);
    m_serviceTimer.setInterval(ServiceLineMs);
    QObject::connect(&m_serviceTimer, &QTimer::timeout, &m_serviceTimer,
                     [this] { DeliverServiceLine(); });
    QObject::connect(&m_cycleTimer, &QTimer::timeout, &m_cycleTimer, [this] { RunCycle(); });
    QObject::connect(&m_replayTimer, &QTimer::timeout, &m_replayTimer, [this] { ReplayNext(); });
    QObject::connect(&m_answerTimer, &QTimer::timeout, &m_answerTimer,
                     [this] { DeliverAnswers(); });
}

SimulatorPort::~SimulatorPort()
{
    Close();
}

QString SimulatorPort::Description() const
{
    return QStringLiteral("Simulator replaying %1").arg(MessageFile());
}

void SimulatorPort::Open()
{
    Close();
    m_script = SimulatorScript::Load(MessageFile());
    if (std::shared_ptr<RunPlan> plan = RegisteredRunPlan()) {
        m_speed = StoredRunSpeed();
        m_run = std::make_unique<WorklistRun>(std::move(plan));
    }
    m_log.Open(MessageLog());
    for (const SimulatorScript::Problem &problem : m_script.Problems())
        m_log.Skipped(problem.lineNumber, problem.reason);
    m_reagents = ReagentUse();
    m_open = true;
    m_next = 0;
    ScheduleNext();
    if (m_run)
        m_cycleTimer.start(0);
}

void SimulatorPort::Close()
{
    m_open = false;
    m_replayTimer.stop();
    m_answerTimer.stop();
    m_cycleTimer.stop();
    m_serviceTimer.stop();
    m_run.reset();
    m_answers.clear();
    m_serviceLines.clear();
    m_log.Close();
}

void SimulatorPort::PrepareForRun(qint32)
{
    m_answers.clear();
}

void SimulatorPort::Send(const QString &sLine)
{
    if (!m_open)
        RaiseNotOpen();
    m_log.Received(sLine);
    m_answers.append(m_instrument.Answer(sLine, SettingC()));
    m_answerTimer.start();
}

void SimulatorPort::ScheduleNext()
{
    const QList<SimulatorScript::Entry> &entries = m_script.Entries();
    if (m_next >= entries.size()) {
        if (m_script.LoopStart() < 0)
            return;
        m_next = m_script.LoopStart();
        m_log.LoopedBack(entries[m_next].lineNumber);
    }
    m_replayTimer.start(entries[m_next].delayMs);
}

void SimulatorPort::ReplayNext()
{
    const QString message = m_script.Entries()[m_next++].message;
    if (!LeftOutOfReplay(message)) {
        m_reagents.Sent(message);
        m_log.Sent(message);
        PublishLine(message);
    }
    // The listener may have closed the port while it handled the message.
    if (m_open)
        ScheduleNext();
}

void SimulatorPort::DeliverAnswers()
{
    while (m_open && !m_answers.isEmpty()) {
        const QString answer = m_answers.takeFirst();
        m_log.Sent(answer);
        PublishLine(answer);
    }
    m_serviceLines.append(m_instrument.TakeServiceOutput());
    if (m_open && !m_serviceLines.isEmpty() && !m_serviceTimer.isActive())
        m_serviceTimer.start();
}

void SimulatorPort::DeliverServiceLine()
{
    if (!m_open || m_serviceLines.isEmpty()) {
        m_serviceTimer.stop();
        return;
    }
    const QString line = m_serviceLines.takeFirst();
    m_log.Sent(line);
    PublishLine(line);
}

bool SimulatorPort::LeftOutOfReplay(const QString &sMessage) const
{
    return m_run && WorklistKeywords.contains(InstrumentMessage::KeywordOf(sMessage));
}

QStringList SimulatorPort::WithReagentUse(const QString &sLine)
{
    if (InstrumentMessage::KeywordOf(sLine) != QLatin1String("TESTSTATUS"))
        return {sLine};
    const InstrumentMessage message = InstrumentMessage::Parse(sLine);
    if (message.Int(QStringLiteral("STATUS"), 0) != RunStatus::Sampled)
        return {sLine};
    const std::optional<QString> reagent = m_reagents.Use(message.Text(QStringLiteral("TEST")));
    return reagent ? QStringList{sLine, *reagent} : QStringList{sLine};
}

void SimulatorPort::RunCycle()
{
    QStringList lines;
    try {
        lines = m_run->Cycle(QDateTime::currentDateTime());
    } catch (const ComError &error) {
        m_log.WorklistUnread(error.description());
        m_cycleTimer.start(IdlePollMs);
        return;
    }
    const QList<qint32> restarted = m_run->TakeRestarted();
    if (!restarted.isEmpty()) {
        m_log.RunAgain(restarted);
        PublishEntriesRunAgain(restarted);
        if (!m_open)
            return;
    }
    for (const QString &line : lines) {
        for (const QString &sent : WithReagentUse(line)) {
            m_log.Sent(sent);
            PublishLine(sent);
            // The listener may have closed the port while it handled the message.
            if (!m_open)
                return;
        }
    }
    if (m_run->Idle())
        m_cycleTimer.start(IdlePollMs);
    else
        m_cycleTimer.start(m_speed == RunSpeed::NoWait ? 0 : RealTimeCycleMs);
}
