// The configuration record as the start-up reads it: a new wrapper and settings record, open
// recordset 20, attach, read the language and the software version, close. And the display
// formats as every read of the system settings takes them from it (the status screens read the
// system settings once per value they format).

#include "BenchDatabase.h"
#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/InstrumentSystem.h"
#include "platform/instrument/StoredSystemSettings.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void ConfigRead(benchmark::State &state)
{
    for (auto _ : state) {
        const std::shared_ptr<ConfigDAWrapper> wrapper = New<ConfigDAWrapper>();
        const std::shared_ptr<ConfigSettings> settings = New<ConfigSettings>();
        wrapper->Open(ConfigRecordsetNumber);
        settings->Attach(wrapper->Recordsets());
        benchmark::DoNotOptimize(settings->Language());
        benchmark::DoNotOptimize(settings->SoftwareVersion());
        settings->Close();
    }
}

BENCHMARK(ConfigRead)->Unit(benchmark::kMicrosecond);

void DisplayFormatsRead(benchmark::State &state)
{
    SystemSettings settings;
    for (auto _ : state) {
        ReadStoredDisplayFormats(settings);
        benchmark::DoNotOptimize(settings.DateFormat);
    }
}

BENCHMARK(DisplayFormatsRead)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::shared_ptr<Database> database =
        OpenBenchDatabase(dir.filePath(QStringLiteral("tessaryn.db")));
    if (!database)
        return 1;
    SetCurrentDatabase(database);
    RegisterStoreComponents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetCurrentDatabase(nullptr);
    return 0;
}
