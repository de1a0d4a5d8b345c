// The control entry screen on 500 control lots of 100 names (plus the seeded three), each lot
// with 4 tests of 4 levels:
// - the screen loaded, shown and its first lot, test and level on view (target 100 ms);
// - a step of the name → lot → test → level cascade, per step (target 20 ms);
// - a save of an edited level (target 20 ms).

#include "BenchScreenSession.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DoEvents.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"
#include "qc/frmControlEntry.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lots = 500;
constexpr int LotsPerName = 5;
constexpr int TestsPerLot = 4;
constexpr int LevelsPerTest = 4;

BenchErrors::ErrorCounter g_errors;

void CheckNoErrors(benchmark::State &state)
{
    BenchErrors::CheckNoErrors(state, g_errors);
}

// Adds everything in one transaction that is committed at the end: 500 lots, each linked to tests
// 1 to 4, and each link given levels 1 to 4. That makes 2,000 links and 8,000 levels, all with the
// same mean, SD and limits.
void Fill(const Database &database)
{
    Transaction transaction(database);
    SqlQuery lot(database, QStringLiteral("INSERT INTO Controls (Controls_Name, Controls_Lot,"
                                          " Controls_Source, Controls_Expiration) VALUES (:name,"
                                          " :lot, 'Bench', '2031-01-31') RETURNING Controls_ID"));
    SqlQuery link(database, QStringLiteral("INSERT INTO TestsControls (TstCtl_ControlsID,"
                                           " TstCtl_TestsID) VALUES (:lot, :test)"
                                           " RETURNING TstCtl_ID"));
    SqlQuery level(database, QStringLiteral("INSERT INTO QCLevels (QCLevels_TstCtlID,"
                                            " QCLevels_LevelNum, QCLevels_Mean, QCLevels_SD,"
                                            " QCLevels_LowLimit, QCLevels_HighLimit,"
                                            " QCLevels_SDMultiplier) VALUES (:link, :level,"
                                            " 10, 1, 8, 12, 2)"));
    for (int i = 0; i < Lots; ++i) {
        // Five lots share a name. For example, i = 7 gives name "C001" (7 / 5 = 1) and lot
        // "L0007", so the names run from C000 to C099.
        lot.bind(QStringLiteral(":name"),
                 QStringLiteral("C%1").arg(i / LotsPerName, 3, 10, QLatin1Char('0')))
            .bind(QStringLiteral(":lot"), QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')));
        // The key returned by the lot's RETURNING clause ties each of its four link rows to it,
        // and each link's key does the same for its four levels.
        const qint32 lotKey = InsertReturningKey(lot);
        for (qint32 test = 1; test <= TestsPerLot; ++test) {
            link.bind(QStringLiteral(":lot"), lotKey).bind(QStringLiteral(":test"), test);
            const qint32 linkKey = InsertReturningKey(link);
            for (qint32 number = 1; number <= LevelsPerTest; ++number)
                level.bind(QStringLiteral(":link"), linkKey)
                    .bind(QStringLiteral(":level"), number)
                    .exec();
        }
    }
    transaction.commit();
}

// A screen not yet loaded: an unloaded one cannot be shown again.
frmControlEntry &Screen()
{
    // QPointer turns null when the screen object is destroyed, so the check below covers both a
    // destroyed screen and one that is no longer loaded.
    static QPointer<frmControlEntry> screen;
    if (!screen || !screen->IsLoaded())
        screen = new frmControlEntry;
    return *screen;
}

void AnswerNotice()
{
    // Sets the first action of every visible message box to true, then runs pending events so that
    // the answer takes effect before timing resumes.
    for (Form *form : Forms()) {
        if (auto *box = qobject_cast<frmMessage *>(form); box && box->Visible())
            box->SScmdAction[0].setValue(true);
    }
    DoEvents();
}

void LoadAndFirstLot(benchmark::State &state)
{
    for (auto _ : state) {
        frmControlEntry &screen = Screen();
        screen.m_bPreventControlDataRefresh = false;
        screen.Show();
        DoEvents();
        // The check, the unload and its events run untimed, so only Show and the events it raises
        // are measured.
        state.PauseTiming();
        // Either LevelsPerTest or 3 levels counts as a lot on view; any other count, 0 included,
        // ends the run with an error.
        if (screen.lstLevel.ListCount() != LevelsPerTest && screen.lstLevel.ListCount() != 3)
            state.SkipWithError("no level on view");
        screen.Unload();
        DoEvents();
        state.ResumeTiming();
    }
    CheckNoErrors(state);
}

// One choice runs the rest of the cascade below it: a name its lots, a lot its tests, a test its
// levels, a level its values.
void CascadeStep(benchmark::State &state)
{
    frmControlEntry &screen = Screen();
    screen.m_bPreventControlDataRefresh = false;
    screen.Show();
    DoEvents();
    // The benchmark argument picks the list: 0 to 2 index this array, and 3 picks the level list
    // below.
    ComboBox *lists[] = {&screen.cboControlName, &screen.cboControlLot, &screen.cboControlTest};
    qint64 step = 0;
    for (auto _ : state) {
        ++step;
        if (state.range(0) < 3) {
            ComboBox &list = *lists[state.range(0)];
            // The step modulo the entry count walks the list. With 5 entries, steps 1 to 5 give
            // indexes 1, 2, 3, 4 and 0, so every step changes the choice unless the list has a
            // single entry.
            list.setListIndex(static_cast<qint32>(step % list.ListCount()));
        } else {
            screen.lstLevel.setListIndex(static_cast<qint32>(step % screen.lstLevel.ListCount()));
        }
    }
    screen.Unload();
    DoEvents();
    CheckNoErrors(state);
}

void SaveEditedLevel(benchmark::State &state)
{
    frmControlEntry &screen = Screen();
    screen.m_bPreventControlDataRefresh = false;
    screen.Show();
    DoEvents();
    qint64 step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The click and the new mean are set up untimed; only the save press is measured.
        emit screen.SSpnlAction[0].Click();
        // The mean cycles through 11, 12, 13, 14 and 10 (step 5 gives 10 + 0), so each save writes
        // a value different from the previous one.
        screen.txtMean.setText(QString::number(10 + (++step % 5)));
        DoEvents();
        state.ResumeTiming();
        screen.SScmdSave.setValue(true);
        state.PauseTiming();
        // A notice raised by the save is answered untimed, so the next round starts with no box
        // open.
        AnswerNotice();
        state.ResumeTiming();
    }
    screen.Unload();
    DoEvents();
    CheckNoErrors(state);
}

BENCHMARK(LoadAndFirstLot)->Unit(benchmark::kMillisecond);
// DenseRange(0, 3) runs CascadeStep four times, once for each list: name, lot, test and level.
BENCHMARK(CascadeStep)->ArgName("list")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveEditedLevel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    const BenchScreenSession session(dir, g_errors);
    if (!session.isOpen())
        return 1;
    // Filled once before any benchmark runs, so every benchmark sees the same 500 lots.
    Fill(session.database());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
