// The settings screen on the seeded catalogue, driven through its buttons:
// - a page switch: pressing a page button until the page shows its stored values, for every
//   open page (the test ranges and the ratio definitions read their rows) (target 30 ms);
// - a page's Save: the page's values written in one transaction, for each page kind (the
//   general record, seven reference ranges, nine entry labels, the LIS record, a test's unit)
//   (target 20 ms). The message box that follows is closed outside the timing.

#include "BenchErrors.h"
#include "BenchScreenSession.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/StringTable.h"
#include "configuration/frmConfiguration.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DoEvents.h"
#include "platform/desktop/RegisterDesktop.h"
#include "session/SessionObjects.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QPointer<frmConfiguration> g_screen;
BenchErrors::ErrorCounter g_errors;

void Press(SSCommand &button)
{
    button.setValue(true);
}

void CloseMessages()
{
    for (Form *form : Forms()) {
        if (auto *box = qobject_cast<frmMessage *>(form); box && box->Visible())
            box->SScmdAction[0].setValue(true);
    }
    DoEvents();
}

void OpenPage(qint16 nPage)
{
    if (g_screen->CurrentPage() == nPage)
        return;
    Press(g_screen->SScmdChoice[nPage]);
    if (g_screen->CurrentPage() == frmConfiguration::AccessPage) {
        g_screen->txtPassword.setText(nPage == frmConfiguration::LISPage
                                          ? QStringLiteral("PLOVERS")
                                          : QStringLiteral("M4TVAL"));
        Press(g_screen->SScmdPasswordOK);
    }
}

void PageSwitch(benchmark::State &state)
{
    const auto page = static_cast<qint16>(state.range(0));
    // Between two pages, so every press shows a page anew.
    const qint16 other = page == frmConfiguration::FacilityPage ? frmConfiguration::DisplayPage
                                                                : frmConfiguration::FacilityPage;
    for (auto _ : state) {
        state.PauseTiming();
        Press(g_screen->SScmdChoice[other]);
        DoEvents();
        state.ResumeTiming();
        Press(g_screen->SScmdChoice[page]);
        DoEvents();
    }
    if (g_screen->CurrentPage() != page)
        state.SkipWithError("the page did not show");
    BenchErrors::CheckNoErrors(state, g_errors);
}

void PageSave(benchmark::State &state)
{
    const auto page = static_cast<qint16>(state.range(0));
    OpenPage(page);
    if (page == frmConfiguration::RangesPage) {
        // Seven ranges, each written.
        for (qint16 i = 0; i < frmConfiguration::RangeRows; ++i) {
            g_screen->txtAssayRange[i].setText(QStringLiteral("Range %1").arg(i + 1));
            g_screen->txtAssayLow[i].setText(QString::number(i + 1));
            g_screen->txtAssayHigh[i].setText(QString::number(i + 2));
            g_screen->cboLowOperator[i].setListIndex(i == 0 ? 0 : 3);
        }
    }
    for (auto _ : state) {
        Press(g_screen->SScmdSave);
        state.PauseTiming();
        if (!g_screen->IsLoaded())
            state.SkipWithError("the screen is gone");
        CloseMessages();
        state.ResumeTiming();
    }
    BenchErrors::CheckNoErrors(state, g_errors);
}

BENCHMARK(PageSwitch)
    ->ArgName("page")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PageSave)->ArgName("page")->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(7)->Unit(
    benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    BenchScreenSession::PrepareEnvironment(dir);
    QApplication app(argc, argv);
    const BenchScreenSession session(dir, g_errors);
    if (!session.isOpen())
        return 1;
    RegisterDesktopComponents();
    g_screen = new frmConfiguration;
    g_screen->Show();
    DoEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_screen->Unload();
    DoEvents();
    return 0;
}
