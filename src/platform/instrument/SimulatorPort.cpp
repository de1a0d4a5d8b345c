/*
 * Drives the simulated instrument from Qt timers. The replay timer walks the script's entries one
 * delay at a time. The answer timer delivers SimulatedInstrument's answers to what Send received,
 * and the service timer spaces out service output. The kit timer reports kits against the registry
 * again, and the cycle timer steps the WorklistRun. Open loads the script, the settings and the
 * kept reagent counts and starts the replay; the run starts once m_next has passed the set-up
 * entries. Each path that publishes a line checks m_open afterwards, because the listener may
 * close the port from inside PublishLine.
 */
#include "platform/instrument/SimulatorPort.h"

#include "components/ComponentRegistry.h"
#include "components/KitClock.h"
#include "platform/instrument/EntryNames.h"
#include "platform/instrument/InstrumentMessage.h"
#include "platform/instrument/KeptReagents.h"
#include "platform/instrument/ReceivedJournal.h"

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
        // Only an unregistered class means "no plan"; any other COM error goes on to the caller.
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
    // An interval of 0 delivers answers from the event loop right after Send returns, not from
    // inside Send.
    m_answerTimer.setInterval(0);
    m_cycleTimer.setSingleShot(true);
    m_serviceTimer.setInterval(ServiceLineMs);
    m_kitTimer.setInterval(KitReportMs);
    // The timer is the connection's context, so the lambdas cannot outlive the timers that call
    // them.
    QObject::connect(&m_kitTimer, &QTimer::timeout, &m_kitTimer, [this] { ReportKits(); });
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
    // Close resets the timers, run, plan and flags, so opening again starts afresh.
    Close();
    // Load throws before m_open is set, so a message file that cannot be read leaves the port
    // closed.
    m_script = SimulatorScript::Load(MessageFile());
    m_reagents = ReagentUse();
    m_log.Open(MessageLog());
    QDate laboratoryDay;
    m_plan = RegisteredRunPlan();
    if (m_plan) {
        // The speed is read only where a plan exists; an unknown value throws InvalidSetting out
        // of Open.
        m_speed = StoredRunSpeed();
        try {
            // A failing LaboratoryDay is logged and leaves the day invalid, so the dates move to
            // today.
            laboratoryDay = m_plan->LaboratoryDay();
        } catch (const ComError &error) {
            m_log.WorklistUnread(error.description());
        }
        m_run = std::make_unique<WorklistRun>(m_plan, m_reagents);
    }
    // The instrument's kits agree with the laboratory's: both are dated from its first start;
    // without one known, from today.
    m_script.MoveDatesTo(laboratoryDay.isValid() ? laboratoryDay : QDate::currentDate());
    for (const SimulatorScript::Problem &problem : m_script.Problems())
        m_log.Skipped(problem.lineNumber, problem.reason);
    // This runs after the problems are logged; the kept counts come into m_reagents before any
    // line is replayed.
    ReadKeptReagents();
    m_open = true;
    m_next = 0;
    ScheduleNext();
    // A script whose loop begins at its first entry, or that has no entries, starts the run at
    // once.
    StartRunAfterSetUp();
    if (m_plan)
        m_kitTimer.start();
}

void SimulatorPort::ReadKeptReagents()
{
    m_keptReagentsFile = StoredKeptReagentsFile();
    m_keptLines.clear();
    // An empty setting keeps no counts; m_keptLines stays empty, so KeepReagents writes nothing.
    if (m_keptReagentsFile.isEmpty())
        return;
    QString problem;
    if (const std::optional<QStringList> kept = KeptReagents::Read(m_keptReagentsFile, &problem))
        m_keptLines = *kept;
    else
        m_log.ReagentsNotKept(
            QStringLiteral("%1 is not read: %2").arg(m_keptReagentsFile, problem));
    // Keep runs even when the file could not be read, and then gets no lines.
    m_reagents.Keep(m_keptLines);
}

void SimulatorPort::KeepReagents()
{
    if (m_keptReagentsFile.isEmpty())
        return;
    const QStringList lines = m_reagents.KeptLines();
    // This is called after every replayed message and cycle, so an unchanged state costs no write.
    if (lines == m_keptLines)
        return;
    QString problem;
    if (KeptReagents::Write(m_keptReagentsFile, lines, &problem))
        m_keptLines = lines;
    else
        m_log.ReagentsNotKept(
            QStringLiteral("%1 cannot be written: %2").arg(m_keptReagentsFile, problem));
}

void SimulatorPort::StartRunAfterSetUp()
{
    if (!m_run || m_cycleTimer.isActive())
        return;
    const qsizetype loopStart = m_script.LoopStart();
    // With 5 entries and a loop start of 3, the run starts once m_next reaches 3; without a loop
    // it starts once m_next reaches 5.
    const qsizetype setUpEnd = loopStart >= 0 ? loopStart : m_script.Entries().size();
    // m_runStarted keeps the run from starting again each time the replay passes the set-up.
    if (m_next >= setUpEnd && !m_runStarted) {
        m_runStarted = true;
        m_cycleTimer.start(0);
    }
}

void SimulatorPort::Close()
{
    m_open = false;
    m_replayTimer.stop();
    m_answerTimer.stop();
    m_cycleTimer.stop();
    m_serviceTimer.stop();
    m_kitTimer.stop();
    m_run.reset();
    m_plan.reset();
    m_runStarted = false;
    m_cycled = false;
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
    // The answer is made now with SettingC() and goes out later from m_answerTimer.
    m_answers.append(m_instrument.Answer(sLine, SettingC()));
    m_answerTimer.start();
}

void SimulatorPort::ScheduleNext()
{
    const QList<SimulatorScript::Entry> &entries = m_script.Entries();
    // Past the last entry, the replay stops when there is no loop. Otherwise it goes back to
    // LoopStart and logs that entry's file line. With 4 entries and a loop start of 1, the entry
    // after index 3 is index 1.
    if (m_next >= entries.size()) {
        if (m_script.LoopStart() < 0)
            return;
        m_next = m_script.LoopStart();
        m_log.LoopedBack(entries[m_next].lineNumber);
    }
    // delayMs counts from the previous message, so each entry waits for the one before it.
    m_replayTimer.start(entries[m_next].delayMs);
}

void SimulatorPort::ReplayNext()
{
    const QString message =
        AsRegistryMakesIt(m_reagents.Restored(m_script.Entries()[m_next++].message));
    // Tube and sample lines left out still advance the replay and schedule the next entry.
    if (!LeftOutOfReplay(message)) {
        m_reagents.Sent(message);
        KeepReagents();
        // The kits of a pack are told as the registry makes them before the pack itself, so
        // that no one meets a pack whose kit is untold or told otherwise.
        if (InstrumentMessage::KeywordOf(message) == QLatin1String("REAGENT"))
            ReportKits();
        // ReportKits may have published lines whose listener closed the port.
        if (!m_open)
            return;
        m_log.Sent(message);
        PublishLine(message);
    }
    // The listener may have closed the port while it handled the message.
    if (!m_open)
        return;
    ScheduleNext();
    StartRunAfterSetUp();
}

std::optional<QList<RegistryKitLot>> SimulatorPort::ReadKitRegistry()
{
    if (!m_plan)
        return std::nullopt;
    try {
        return m_plan->KitRegistry();
    } catch (const ComError &error) {
        m_log.KitsUnread(error.description());
    }
    return std::nullopt;
}

QString SimulatorPort::AsRegistryMakesIt(const QString &sLine)
{
    // Only KIT lines are rewritten, and only with a plan; a registry that cannot be read leaves
    // the line as the file has it.
    if (!m_plan || InstrumentMessage::KeywordOf(sLine) != QLatin1String("KIT"))
        return sLine;
    const std::optional<QList<RegistryKitLot>> registry = ReadKitRegistry();
    return registry ? m_reagents.AsRegistryMakesIt(sLine, *registry, KitClock::Now()) : sLine;
}

void SimulatorPort::ReportKits()
{
    const std::optional<QList<RegistryKitLot>> registry = ReadKitRegistry();
    if (!registry)
        return;
    for (const QString &line : m_reagents.KitReports(*registry, KitClock::Now())) {
        m_reagents.Sent(line);
        m_log.Sent(line);
        PublishLine(line);
        // The listener may have closed the port while it handled the message.
        if (!m_open)
            return;
    }
}

void SimulatorPort::DeliverAnswers()
{
    // All waiting answers go out in order; the loop stops if a listener closes the port.
    while (m_open && !m_answers.isEmpty()) {
        const QString answer = m_answers.takeFirst();
        m_log.Sent(answer);
        PublishLine(answer);
    }
    // Service output is collected after the answers, so it follows the answer to its command.
    m_serviceLines.append(m_instrument.TakeServiceOutput());
    // The timer is started only when it is idle, so lines already waiting keep their ServiceLineMs
    // spacing.
    if (m_open && !m_serviceLines.isEmpty() && !m_serviceTimer.isActive())
        m_serviceTimer.start();
}

void SimulatorPort::DeliverServiceLine()
{
    // The timer stops itself once the queue is empty; DeliverAnswers starts it again when more
    // output comes.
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

void SimulatorPort::RunCycle()
{
    // The run starts afresh only once the workstation has stored what it received before: an
    // entry whose finished sample still waits in the journal is in process, and would run again.
    if (!m_cycled && ReceivedJournal::HoldsWaitingLines(ReceivedJournal::InDataFolder())) {
        // Only the first cycle waits. It asks again every IdlePollMs until the journal holds no
        // waiting lines.
        m_cycleTimer.start(IdlePollMs);
        return;
    }
    QStringList lines;
    try {
        // A failing Cycle is logged and tried again after IdlePollMs; m_cycled stays false, so the
        // journal is checked again.
        lines = m_run->Cycle(QDateTime::currentDateTime());
    } catch (const ComError &error) {
        m_log.WorklistUnread(error.description());
        m_cycleTimer.start(IdlePollMs);
        return;
    }
    m_cycled = true;
    KeepReagents();
    const QStringList restarted = EntryNames(m_run->TakeRestarted());
    if (!restarted.isEmpty()) {
        m_log.RunAgain(restarted);
        // The restarted entries are announced before any of this cycle's lines.
        PublishEntriesRunAgain(restarted);
        if (!m_open)
            return;
    }
    for (const QString &line : lines) {
        m_log.Sent(line);
        PublishLine(line);
        // The listener may have closed the port while it handled the message.
        if (!m_open)
            return;
    }
    // An idle run waits 1000 ms. A busy one waits 0 ms under NoWait and 2000 ms under RealTime.
    if (m_run->Idle())
        m_cycleTimer.start(IdlePollMs);
    else
        m_cycleTimer.start(m_speed == RunSpeed::NoWait ? 0 : RealTimeCycleMs);
}
