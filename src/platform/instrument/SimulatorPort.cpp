#include "platform/instrument/SimulatorPort.h"

SimulatorPort::SimulatorPort(std::shared_ptr<EventChannel> channel) : PortBase(std::move(channel))
{
    m_replayTimer.setSingleShot(true);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(0);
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
    m_log.Open(MessageLog());
    for (const SimulatorScript::Problem &problem : m_script.Problems())
        m_log.Skipped(problem.lineNumber, problem.reason);
    m_open = true;
    m_next = 0;
    ScheduleNext();
}

void SimulatorPort::Close()
{
    m_open = false;
    m_replayTimer.stop();
    m_answerTimer.stop();
    m_answers.clear();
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
    m_log.Sent(message);
    PublishLine(message);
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
}
