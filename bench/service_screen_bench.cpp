// The service mode loaded with 79 diagnostics programs and 79 system-configuration programs:
// from the start-up screen's Show of the screen until it is painted, with its error path and
// its link to the simulated instrument set up (target 100 ms).

#include "BenchDatabase.h"
#include "BenchErrors.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "core/modMain.h"
#include "platform/RegisterPlatform.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/store/CurrentDatabase.h"
#include "service/frmDiagnostics.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each of the two groups gets this many programs, numbered 001 to 079.
constexpr int Programs = 79;

void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// The lists, 79 programs of each group with their descriptions, and a quiet simulator.
void WriteServiceFiles(const QString &folder)
{
    QDir().mkpath(folder);
    QByteArray hexList;
    QByteArray cfgList;
    for (int n = 1; n <= Programs; ++n) {
        // Pads the number to three digits: n = 7 gives "007", so the files DIAG007.HEX and
        // CFG007.CFG.
        const QByteArray number = QByteArray::number(n).rightJustified(3, '0');
        WriteFile(folder + QStringLiteral("/DIAG%1.HEX").arg(QString::fromLatin1(number)),
                  "; step\r\n:00000001FF\r\n");
        WriteFile(folder + QStringLiteral("/CFG%1.CFG").arg(QString::fromLatin1(number)),
                  "; step\r\n:00000001FF\r\n");
        // Each list line is the program's name without extension, a comma, its description, then
        // CRLF, e.g. "DIAG007,Diagnostics program 007".
        hexList += "DIAG" + number + ",Diagnostics program " + number + "\r\n";
        cfgList += "CFG" + number + ",Configuration program " + number + "\r\n";
    }
    WriteFile(folder + QStringLiteral("/programs.dat"), hexList);
    WriteFile(folder + QStringLiteral("/sysconfig.dat"), cfgList);
    WriteFile(folder + QStringLiteral("/view.txt"), "DIAG001\r\n");
    WriteFile(folder + QStringLiteral("/quiet.msg"), "# no messages\n");
    // Points the settings at the files just written; the two directory settings are wildcard
    // patterns that match the 79 files of each group.
    const auto settings = New<Registry>();
    const QString prefix = folder + QLatin1Char('/');
    settings->Save(Settings::HexDat, prefix + QStringLiteral("programs.dat"));
    settings->Save(Settings::CfgDat, prefix + QStringLiteral("sysconfig.dat"));
    settings->Save(Settings::ViewDiagnosticsTxt, prefix + QStringLiteral("view.txt"));
    settings->Save(Settings::HexDir, prefix + QStringLiteral("DIAG*.HEX"));
    settings->Save(Settings::CfgDir, prefix + QStringLiteral("*.CFG"));
    settings->Save(Settings::SMessageFile, prefix + QStringLiteral("quiet.msg"));
}

void LoadServiceMode(benchmark::State &state)
{
    // Only Show and the first DoEvents that paints the screen are timed; the close and unload are
    // paused, so each iteration starts with no screen loaded.
    for (auto _ : state) {
        DefaultInstance<frmDiagnostics>().Show();
        DoEvents();
        state.PauseTiming();
        // The panels counter adds the entries of both program panels, as a check that the lists
        // were actually read.
        state.counters["panels"] = DefaultInstance<frmDiagnostics>().SSpnlDiagPrograms.Count() +
                                   DefaultInstance<frmDiagnostics>().SSpnlSysConfigPrograms.Count();
        DefaultInstance<frmDiagnostics>().SScmdClose_Click();
        DoEvents();
        // Unloads every loaded form, not just this one, so screens opened by the close do not
        // carry into the next iteration.
        for (Form *form : Forms())
            form->Unload();
        DoEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(LoadServiceMode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, since the platform is chosen when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // Settings and data go into the temporary folder, so every run starts from empty folders that
    // are removed at exit.
    qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The database is opened and made current before the components are registered; main returns 1
    // if it cannot be opened.
    const std::shared_ptr<Database> database =
        OpenBenchDatabase(dir.filePath(QStringLiteral("tessaryn.db")));
    if (!database)
        return 1;
    SetCurrentDatabase(database);
    RegisterPlatformComponents();
    ConnectShellServices();
    g_objStringTable = New<StringTable>();
    WriteServiceFiles(dir.filePath(QStringLiteral("service")));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Releases the string table and the current database while the temporary folder still exists.
    g_objStringTable.reset();
    SetCurrentDatabase(nullptr);
    return 0;
}
