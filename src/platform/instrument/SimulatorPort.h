#pragma once

#include <QStringList>
#include <QTimer>

#include "platform/instrument/PortBase.h"
#include "platform/instrument/ReagentUse.h"
#include "platform/instrument/SimulatedInstrument.h"
#include "platform/instrument/SimulatorLog.h"
#include "platform/instrument/SimulatorScript.h"
#include "platform/instrument/StoredSystemSettings.h"
#include "platform/instrument/WorklistRun.h"

// Stands in for the instrument: replays the message file (MessageFile) as if the instrument had
// sent it, answers what the program sends, and logs both directions to MessageLog. Where a
// RunPlan is registered it also runs the worklist (WorklistRun) at the speed of
// SIMULATOR_SPEED, once the message file's lines before its loop mark (the instrument's start)
// have been replayed; the instrument's tubes and samples are then the worklist's, so the
// replay leaves out the message file's tube and sample messages and keeps the rest (state,
// temperatures, PMT counts, reagents, kits). The tests left of each reagent pack are kept in
// the file of SIMULATOR_REAGENTS, so a pack the message file loads again at the next start
// goes on from its count. The kits of the loaded packs are reported as the program's kit
// registry makes them (ReagentUse), read each time they are reported: with each KIT or REAGENT
// line replayed and every second, so a kit lot registered, replaced, adjusted or expired shows
// on the reagent status screen within a second. What a service program says comes after the
// answer to its command, a line at a time. The run's first cycle waits until the workstation's
// journal of received lines holds none that wait (ReceivedJournal).
class SimulatorPort final : public PortBase
{
public:
    explicit SimulatorPort(std::shared_ptr<EventChannel> channel);
    ~SimulatorPort() override;

    QString Description() const override;
    // Reads the message file (its unreadable lines are logged and left out) and starts the
    // replay and the worklist run. Raises InstrumentLinkError::PortNotOpened when the file
    // cannot be read, InvalidSetting for a SIMULATOR_SPEED it does not know.
    void Open() override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    // Drops answers not yet delivered; nDrainMs does not apply, nothing waits to be sent.
    void PrepareForRun(qint32 nDrainMs) override;
    void Send(const QString &sLine) override;

private:
    void ScheduleNext();
    void ReplayNext();
    void DeliverAnswers();
    void DeliverServiceLine();
    void RunCycle();
    // Starts the worklist run once the instrument's start has been replayed.
    void StartRunAfterSetUp();
    // Whether the replay leaves the line out because the worklist run moves the tubes.
    bool LeftOutOfReplay(const QString &sMessage) const;
    // Sends the KIT messages that bring the loaded packs' kits to what the registry makes of
    // them; the replayed line, when it is a KIT message, as the registry makes it.
    void ReportKits();
    QString AsRegistryMakesIt(const QString &sLine);
    // The registry now; nothing, and the log says why, where there is none to read.
    std::optional<QList<RegistryKitLot>> ReadKitRegistry();
    void ReadKeptReagents();
    // Writes the reagent positions to the kept file when they changed.
    void KeepReagents();

    static constexpr int RealTimeCycleMs = 2000;
    // How long an idle worklist run waits before it asks the plan again.
    static constexpr int IdlePollMs = 1000;
    // How far apart the lines of a running or listed service program come.
    static constexpr int ServiceLineMs = 300;
    // How often the packs' kits are held against the registry.
    static constexpr int KitReportMs = 1000;

    QTimer m_replayTimer;
    QTimer m_answerTimer;
    QTimer m_cycleTimer;
    QTimer m_serviceTimer;
    QTimer m_kitTimer;
    std::shared_ptr<RunPlan> m_plan; // the registry's reader too; none without a store
    std::unique_ptr<WorklistRun> m_run;
    RunSpeed m_speed = RunSpeed::RealTime;
    SimulatorScript m_script;
    qsizetype m_next = 0;
    SimulatorLog m_log;
    SimulatedInstrument m_instrument;
    QStringList m_answers;
    ReagentUse m_reagents;
    QString m_keptReagentsFile;
    QStringList m_keptLines; // as last written to m_keptReagentsFile
    QStringList m_serviceLines;
    bool m_open = false;
    bool m_runStarted = false;
    // The run has had its first cycle, in which it starts afresh.
    bool m_cycled = false;
};
