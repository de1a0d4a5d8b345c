#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "components/InstrumentRun.h"
#include "platform/instrument/ReagentUse.h"
#include "platform/instrument/SimulatedValues.h"
#include "platform/instrument/TubeArea.h"

// The simulated instrument running the worklist, one instrument cycle at a time. It takes the
// entries not yet started that have a cup from the RunPlan, each once, in the order the plan gives
// them (an entry without a cup waits until it is given one), and loads a sample cup and then one
// tube per test onto the load chain, one tube a cycle. Each entry is read again as the worklist
// holds it at the moment its cup is loaded (RunPlan::EntryToRun): an entry changed since it was
// listed runs from its new cup with its new dilution, names and tests, and one deleted, started or
// left without a cup meanwhile is not run. A test tube takes one test of a reagent position that
// holds its test (ReagentUse) and its colour; a test no position can give is not run and ends at
// once with the reason. A test tube moves into the main carousel, on to the luminometer, where it
// is measured, and leaves at its end; the cup falls off the end of the load chain. Each cycle gives
// the messages the instrument sends for it: the tube moves, SAMPLE when a sample starts, TESTSTATUS
// as its tests are sampled and measured, the REAGENT message of the position a test was taken from,
// and FINISHED once every test of the sample ended. A run starts afresh: at its first cycle the
// entries an earlier run had started and not finished (the program was ended or the session logged
// off mid-run) count as not started again (RunPlan::RestartStarted) and run again from the
// beginning, so that each entry still ends with one stored sample.
class WorklistRun
{
public:
    // The reagents must outlive the run.
    WorklistRun(std::shared_ptr<RunPlan> plan, ReagentUse &reagents,
                quint32 nSeed = SimulatedValues::DefaultSeed);

    // The messages of one cycle, ending at now. Raises what the RunPlan raises; the cycle can
    // be run again.
    QStringList Cycle(const QDateTime &now);
    // No tube on the instrument and no sample waiting to be loaded.
    bool Idle() const;
    // The entries the first cycle made run again; each is given once.
    QList<NamedEntry> TakeRestarted() { return std::exchange(m_restarted, {}); }

    // How many entries the plan is asked for at a time, besides those it may give again.
    static constexpr qint32 Batch = 20;
    static constexpr qint32 FirstSampleID = 5001;
    static constexpr qint32 LastRunNumber = std::numeric_limits<qint32>::max();

private:
    struct Tube
    {
        qint32 sampleID;
        int test; // index in the sample's tests; -1 the sample cup
    };
    struct Running
    {
        PlannedSample plan;
        FinishedSample finished;
        int testsLeft = 0;
    };
    struct Loading
    {
        qint32 sampleID;
        int nextTube; // -1 the cup, then the tests
    };

    void Unload(QStringList &lines, const QDateTime &now);
    void MoveIntoLuminometer(QStringList &lines, const QDateTime &now);
    void MoveIntoCarousel(QStringList &lines);
    void Advance(TubeArea area, QStringList &lines);
    void Load(QStringList &lines, const QDateTime &now);
    void StartRun(const QDateTime &now);
    // The entry whose cup is loaded next, as the worklist holds it now; those that left the
    // worklist or started since they were listed are passed over.
    std::optional<PlannedSample> ReadNextEntry();
    bool TakeNextSample(QStringList &lines);
    // Takes a reagent for each test of the sample being loaded until one is given; the tests
    // none can give end here.
    std::optional<ReagentUse::Taken> TakeReagent(QStringList &lines, const QDateTime &now);
    // One test of the sample ended; FINISHED once it was the last.
    void TestEnded(qint32 lSampleID, QStringList &lines, const QDateTime &now);
    QString TestStatusLine(const Running &running, int nTest, qint32 lStatus) const;
    QString TubeLine(const QString &sTubeID, const Tube &tube, qint32 lColor) const;
    QList<QString> &Positions(TubeArea area) { return m_positions[static_cast<int>(area)]; }
    static QString TubeID(const Tube &tube);

    std::shared_ptr<RunPlan> m_plan;
    ReagentUse &m_reagents;
    bool m_restartDone = false;
    QList<NamedEntry> m_restarted;
    SimulatedValues m_values;
    QList<qint32> m_waiting; // worklist ids listed and not yet loaded, in the plan's order
    // The entry read for the cup this cycle loads.
    std::optional<PlannedSample> m_next;
    QSet<qint32> m_taken; // worklist ids, so an entry runs once even if it is planned again
    std::optional<Loading> m_loading;
    QHash<qint32, Running> m_running; // by the instrument's sample id
    QHash<QString, Tube> m_tubes;
    std::array<QList<QString>, TubeAreaCount> m_positions; // tube id per position, "" empty
    qint32 m_nextSampleID = FirstSampleID;
    qint32 m_runNumber = 0; // the instrument's run the controls now taken belong to
};
