#include "platform/instrument/WorklistRun.h"

#include <algorithm>

#include "components/WorklistData.h"
#include "platform/instrument/MessageLine.h"
#include "platform/instrument/RunMessage.h"

namespace {

constexpr int ChainToCarousel = 7;        // the load-chain position beside main-carousel position 1
constexpr int CarouselToLuminometer = 57; // the carousel position beside luminometer position 1
constexpr qint32 CupColor = 15;

const QString AreaNames[TubeAreaCount] = {QStringLiteral("LOADCHAIN"), QStringLiteral("CAROUSEL"),
                                          QStringLiteral("LUM")};

QString AreaName(TubeArea area)
{
    return AreaNames[static_cast<int>(area)];
}

QString PlaceLine(TubeArea area, const QString &sTubeID)
{
    return MessageLine(QStringLiteral("PLACE")).Arg(AreaName(area)).Arg(1).Arg(sTubeID).Line();
}

FinishedSample Skeleton(const PlannedSample &plan, qint32 lSampleID)
{
    FinishedSample sample;
    static_cast<EntryFields &>(sample) = plan;
    sample.SampleID = lSampleID;
    sample.Results.resize(plan.Tests.size());
    return sample;
}

// The test runs with the kit lot of the pack it was taken from: the result names that lot and
// is read by its curve.
void RunWithLot(PlannedTest &test, qint32 lKitLot)
{
    for (const PlannedKitLot &lot : std::as_const(test.KitLots)) {
        if (lot.KitLot == lKitLot) {
            test.RunWith(lot);
            return;
        }
    }
}

} // namespace

WorklistRun::WorklistRun(std::shared_ptr<RunPlan> plan, ReagentUse &reagents, quint32 nSeed)
    : m_plan(std::move(plan)), m_reagents(reagents), m_values(nSeed)
{
    for (int area = 0; area < TubeAreaCount; ++area)
        m_positions[area] = QList<QString>(TubeAreaSize(static_cast<TubeArea>(area)));
}

// A run is one pass over the worklist: from the first entry taken while the instrument was idle
// until it is idle again. Runs are numbered by the second the pass began, counted from 2020, so a
// simulator opened again does not repeat the numbers of the runs before; two passes in one
// second take numbers one apart.
void WorklistRun::StartRun(const QDateTime &now)
{
    static const QDateTime Epoch(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    const qint64 seconds = std::clamp<qint64>(Epoch.secsTo(now), 1, LastRunNumber);
    m_runNumber = static_cast<qint32>(
        std::min<qint64>(std::max<qint64>(seconds, qint64(m_runNumber) + 1), LastRunNumber));
}

bool WorklistRun::Idle() const
{
    return m_tubes.isEmpty() && m_waiting.isEmpty() && !m_loading;
}

QStringList WorklistRun::Cycle(const QDateTime &now)
{
    // Asked first, so a plan that fails leaves the instrument as it was.
    if (!m_restartDone) {
        m_restarted = m_plan->RestartStarted();
        m_restartDone = true;
    }
    if (!m_loading && m_waiting.isEmpty()) {
        const bool wasIdle = Idle();
        for (const PlannedSample &planned : m_plan->EntriesToRun(Batch + m_taken.size())) {
            if (!m_taken.contains(planned.WorklistID) && !planned.Tests.isEmpty())
                m_waiting.append(planned.WorklistID);
        }
        if (wasIdle && !m_waiting.isEmpty())
            StartRun(now);
    }
    // Read before anything moves, so that a plan that fails leaves the instrument as it was.
    m_next = m_loading ? std::nullopt : ReadNextEntry();
    QStringList lines;
    Unload(lines, now);
    MoveIntoLuminometer(lines, now);
    Advance(TubeArea::MainCarousel, lines);
    MoveIntoCarousel(lines);
    Advance(TubeArea::LoadChain, lines);
    Load(lines, now);
    return lines;
}

void WorklistRun::Unload(QStringList &lines, const QDateTime &now)
{
    const QString leaving = Positions(TubeArea::Luminometer).constLast();
    const Tube tube = m_tubes.value(leaving);
    Advance(TubeArea::Luminometer, lines);
    if (!leaving.isEmpty())
        TestEnded(tube.sampleID, lines, now);
}

void WorklistRun::TestEnded(qint32 lSampleID, QStringList &lines, const QDateTime &now)
{
    Running &running = m_running[lSampleID];
    if (--running.testsLeft > 0)
        return;
    running.finished.TimeRead = now;
    lines.append(RunMessage::WriteFinished(running.finished));
    m_running.remove(lSampleID);
}

void WorklistRun::MoveIntoLuminometer(QStringList &lines, const QDateTime &now)
{
    QString &carouselPosition = Positions(TubeArea::MainCarousel)[CarouselToLuminometer - 1];
    if (carouselPosition.isEmpty())
        return;
    const QString tubeID = carouselPosition;
    carouselPosition.clear();
    Positions(TubeArea::Luminometer)[0] = tubeID;
    lines.append(PlaceLine(TubeArea::Luminometer, tubeID));

    const Tube tube = m_tubes.value(tubeID);
    Running &running = m_running[tube.sampleID];
    const FinishedResult result =
        m_values.Measure(running.plan, running.plan.Tests[tube.test], now);
    running.finished.Results[tube.test] = result;
    lines.append(
        TestStatusLine(running, tube.test,
                       RunStatus::IsError(result.Status) ? result.Status : RunStatus::Measuring));
}

void WorklistRun::MoveIntoCarousel(QStringList &lines)
{
    QString &chainPosition = Positions(TubeArea::LoadChain)[ChainToCarousel - 1];
    if (chainPosition.isEmpty() || m_tubes.value(chainPosition).test < 0)
        return;
    Positions(TubeArea::MainCarousel)[0] = chainPosition;
    lines.append(PlaceLine(TubeArea::MainCarousel, chainPosition));
    chainPosition.clear();
}

// An area with no tube is not advanced: the move would change nothing anyone sees.
void WorklistRun::Advance(TubeArea area, QStringList &lines)
{
    QList<QString> &positions = Positions(area);
    if (std::all_of(positions.cbegin(), positions.cend(),
                    [](const QString &tubeID) { return tubeID.isEmpty(); }))
        return;
    m_tubes.remove(positions.takeLast());
    positions.prepend(QString());
    lines.append(MessageLine(QStringLiteral("ADVANCE")).Arg(AreaName(area)).Line());
}

void WorklistRun::Load(QStringList &lines, const QDateTime &now)
{
    if (!m_loading && !TakeNextSample(lines))
        return;
    std::optional<ReagentUse::Taken> reagent;
    if (m_loading->nextTube >= 0) {
        reagent = TakeReagent(lines, now);
        if (!reagent)
            return;
    }
    const Tube tube{m_loading->sampleID, m_loading->nextTube};
    const QString tubeID = TubeID(tube);
    m_tubes.insert(tubeID, tube);
    Positions(TubeArea::LoadChain)[0] = tubeID;
    lines.append(TubeLine(tubeID, tube, reagent ? reagent->color : CupColor));
    lines.append(PlaceLine(TubeArea::LoadChain, tubeID));
    const Running &running = m_running[tube.sampleID];
    if (reagent) {
        lines.append(TestStatusLine(running, tube.test, RunStatus::Sampled));
        if (!reagent->reagentLine.isEmpty())
            lines.append(reagent->reagentLine);
    }
    if (++m_loading->nextTube == running.plan.Tests.size())
        m_loading.reset();
}

std::optional<ReagentUse::Taken> WorklistRun::TakeReagent(QStringList &lines, const QDateTime &now)
{
    const qint32 sampleID = m_loading->sampleID;
    const qsizetype tests = m_running[sampleID].plan.Tests.size();
    while (m_loading->nextTube < tests) {
        Running &running = m_running[sampleID];
        const int test = m_loading->nextTube;
        PlannedTest &planned = running.plan.Tests[test];
        auto outcome =
            m_reagents.Use(planned, running.plan.Kind == WorklistKind::Adjustor, now.date());
        if (auto *taken = std::get_if<ReagentUse::Taken>(&outcome)) {
            RunWithLot(planned, taken->kitLot);
            return *taken;
        }
        const ReagentUse::Lacking &lacking = std::get<ReagentUse::Lacking>(outcome);
        // No pack measured it: it names no kit lot (the remark names the pack's lot, if any).
        planned.KitID = 0;
        planned.KitLot = 0;
        FinishedResult &result = running.finished.Results[test];
        result.TestName = planned.TestName;
        result.Status = lacking.status;
        result.KitLot = planned.KitLot;
        result.Dilution = std::max(1, running.plan.Dilution);
        result.ResultTime = now;
        result.Decimals = planned.Decimals;
        result.ExtraText = lacking.remark;
        lines.append(TestStatusLine(running, test, lacking.status));
        ++m_loading->nextTube;
        TestEnded(sampleID, lines, now);
    }
    m_loading.reset();
    return std::nullopt;
}

std::optional<PlannedSample> WorklistRun::ReadNextEntry()
{
    while (!m_waiting.isEmpty()) {
        if (std::optional<PlannedSample> entry = m_plan->EntryToRun(m_waiting.first()))
            return entry;
        m_waiting.removeFirst();
    }
    return std::nullopt;
}

bool WorklistRun::TakeNextSample(QStringList &lines)
{
    if (!m_next)
        return false;
    const PlannedSample plan = *std::exchange(m_next, std::nullopt);
    m_waiting.removeFirst();
    m_taken.insert(plan.WorklistID);
    const qint32 sampleID = m_nextSampleID++;
    Running running;
    running.plan = plan;
    running.finished = Skeleton(plan, sampleID);
    if (plan.Kind == WorklistKind::Control)
        running.finished.RunNumber = m_runNumber;
    running.testsLeft = static_cast<int>(plan.Tests.size());
    m_running.insert(sampleID, running);
    m_loading = Loading{sampleID, -1};
    lines.append(MessageLine(QStringLiteral("SAMPLE"))
                     .Arg(sampleID)
                     .Int(QStringLiteral("CUP"), plan.Cup)
                     .Int(QStringLiteral("STATUS"), RunMessage::SampleStatus::InProcess)
                     .Text(QStringLiteral("ACC"), plan.Accession)
                     .Text(QStringLiteral("LAST"),
                           plan.Kind == WorklistKind::Control ? plan.ControlName : plan.LastName)
                     .Text(QStringLiteral("FIRST"), plan.FirstName)
                     .Line());
    return true;
}

QString WorklistRun::TestStatusLine(const Running &running, int nTest, qint32 lStatus) const
{
    const PlannedTest &test = running.plan.Tests[nTest];
    return RunMessage::WriteTestStatus(
        {running.plan.WorklistID, test.TestName, test.KitLot, lStatus});
}

QString WorklistRun::TubeLine(const QString &sTubeID, const Tube &tube, qint32 lColor) const
{
    const Running &running = m_running[tube.sampleID];
    MessageLine line(QStringLiteral("TUBE"));
    line.Arg(sTubeID).Int(QStringLiteral("SAMPLE"), tube.sampleID);
    line.Int(QStringLiteral("CUP"), running.plan.Cup);
    if (tube.test < 0)
        return line.Int(QStringLiteral("COLOR"), lColor).Int(QStringLiteral("ISCUP"), 1).Line();
    const PlannedTest &test = running.plan.Tests[tube.test];
    line.Text(QStringLiteral("TEST"), test.TestName)
        .Int(QStringLiteral("COLOR"), lColor)
        .Int(QStringLiteral("CYCLES"), 1)
        .Int(QStringLiteral("ISCUP"), 0);
    // A lot the plan does not know is left out, as the instrument would.
    const std::pair<const char *, qint32> lots[] = {
        {"KIT", test.KitLot}, {"UNIT", test.TestLot}, {"RLOT", test.ReagentLot}};
    for (const auto &[name, lot] : lots) {
        if (lot > 0)
            line.Int(QLatin1String(name), lot);
    }
    return line.Line();
}

QString WorklistRun::TubeID(const Tube &tube)
{
    return tube.test < 0 ? QStringLiteral("W%1C").arg(tube.sampleID)
                         : QStringLiteral("W%1T%2").arg(tube.sampleID).arg(tube.test + 1);
}
