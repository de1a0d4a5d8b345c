// Results review over 25,000 stored patient samples with 100,000 results:
// - Next, each step showing the sample with its results, texts, ranges and ratios (target 20 ms);
// - all dates chosen in the date-and-time range dialog, read and the first sample shown
//   (target 100 ms);
// - a search whose 1,111 matches are listed on the found-results panel, and one that lists all
//   25,000 samples (target 50 ms), also as the first search of the process;
// - a search of the patients whose last name begins with "SMITH" (one in 64 of them) listed on
//   the panel, in proportion to the samples it lists;
// - report 3 of one sample written to a PDF file (target 300 ms);
// - the reference: a QTableView over a QStandardItemModel of as many rows of ten texts as the
//   search that lists every sample, filled and painted.
// TESSARYN_BENCH_RESULTS stores another number of results (1000000: 250,000 samples, a search
// listing 11,111, one listing all and one listing 3,907 Smiths); --benchmark_min_time=0.001 runs
// each figure once.

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/Formatter.h"
#include "components/ReportManager.h"
#include "components/StringTable.h"
#include "core/modMain.h"
#include "dialogs/frmDateRange.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/SqlQuery.h"
#include "results/frmReviewResults.h"

#include "BenchErrors.h"
#include "BenchSamples.h"
#include "ReferenceTable.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int StoredResults()
{
    bool ok = false;
    const int results = qEnvironmentVariableIntValue("TESSARYN_BENCH_RESULTS", &ok);
    return ok && results >= BenchSamples::TestsPerSample ? results : 100000;
}

int StoredSamples()
{
    return StoredResults() / BenchSamples::TestsPerSample;
}

// The patients' last names: one in 64 a Smith, the others of a few dozen families.
void NamePatients(const Database &database)
{
    SqlQuery(database, QStringLiteral("UPDATE PatientSamples SET PS_LastName = CASE WHEN"
                                      " PS_SamplesID % 64 = 0 THEN 'Smith' ELSE 'Family'"
                                      " || (PS_SamplesID % 37) END, PS_FirstName = 'Given'"
                                      " || (PS_SamplesID % 53)"))
        .exec();
}

// How many of the samples have an accession that begins with OLD12.
int ListedOfOld12()
{
    int listed = 0;
    for (int index = 0; index < StoredSamples(); ++index)
        listed += QString::number(index).startsWith(QLatin1String("12")) ? 1 : 0;
    return listed;
}

BenchErrors::ErrorCounter g_errors;

template <typename T> T *Shown()
{
    for (Form *form : Forms()) {
        if (auto *dialog = qobject_cast<T *>(form); dialog && dialog->Visible())
            return dialog;
    }
    return nullptr;
}

frmReviewResults &Review()
{
    return DefaultInstance<frmReviewResults>();
}

void ChooseAllDates()
{
    emit Review().SScmdDateAndTimeRange.Click();
    DoEvents();
    frmDateRange *dialog = Shown<frmDateRange>();
    if (!dialog)
        return;
    emit dialog->pnlDateRange[2].Click();
    emit dialog->SScmdOK.Click();
    DoEvents();
}

void NextSample(benchmark::State &state)
{
    for (auto _ : state) {
        emit Review().SScmdTraverseChoice[1].Click();
        DoEvents();
    }
    state.counters["rows"] = Review().lstvRRResultsData.ListItems().Count();
    BenchErrors::CheckNoErrors(state, g_errors);
}

void NewRange(benchmark::State &state)
{
    for (auto _ : state)
        ChooseAllDates();
    BenchErrors::CheckNoErrors(state, g_errors);
}

// The accession searched for lists those of OLD12 (1,111 of 25,000), or every sample.
QString AccessionListing(qint64 listed)
{
    return listed == StoredSamples() ? QStringLiteral("OLD") : QStringLiteral("OLD12");
}

// Searches the patients with `text` in the dialog's field `field` and lists the matches; each
// time the panel is cancelled again, untimed.
void SearchAndList(benchmark::State &state, qint16 field, const QString &text)
{
    emit Review().SSpnlResultChoice[1].Click();
    DoEvents();
    for (auto _ : state) {
        Review().SScmdSearch.setValue(true);
        DoEvents();
        frmSearch *dialog = Shown<frmSearch>();
        if (!dialog) {
            state.SkipWithError(Shown<frmMessage>() ? "a message is up" : "no search dialog");
            break;
        }
        dialog->txtSearchField[field].setText(text);
        emit dialog->SScmdSearch.Click();
        DoEvents();
        state.PauseTiming();
        const qint32 listed = Review().lstvFoundResults.ListItems().Count();
        state.counters["listed"] = listed;
        state.counters["rows_per_s"] =
            benchmark::Counter(listed, benchmark::Counter::kIsIterationInvariantRate);
        emit Review().SScmdFoundResCancel.Click();
        DoEvents();
        state.ResumeTiming();
    }
    BenchErrors::CheckNoErrors(state, g_errors);
}

void SearchListed(benchmark::State &state)
{
    SearchAndList(state, 1, AccessionListing(state.range(0)));
}

void SmithsListed(benchmark::State &state)
{
    SearchAndList(state, 2, QStringLiteral("SMITH"));
}

void PatientReport(benchmark::State &state)
{
    SqlQuery last(*CurrentDatabase(), QStringLiteral("SELECT MAX(Samples_ID) FROM Samples"));
    last.exec();
    last.next();
    const qint32 sample = last.value<qint32>(0);
    last.finish();
    for (auto _ : state)
        benchmark::DoNotOptimize(g_objReportManager->PrintReport(3, sample, {}, {}, {}));
    BenchErrors::CheckNoErrors(state, g_errors);
}

void ReferenceFill(benchmark::State &state)
{
    ReferenceTable::FillAndShow(state, int(state.range(0)));
}

BENCHMARK(NewRange)->Unit(benchmark::kMillisecond);
BENCHMARK(NextSample)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(SearchListed)
    ->ArgName("listed")
    ->Arg(ListedOfOld12())
    ->Arg(StoredSamples())
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SmithsListed)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceFill)->ArgName("rows")->Arg(StoredSamples())->Unit(benchmark::kMillisecond);
// The first search of the process, each alone in one
// (--benchmark_filter=FirstSearchListed/listed:1111/).
BENCHMARK(SearchListed)
    ->Name("FirstSearchListed")
    ->ArgName("listed")
    ->Arg(ListedOfOld12())
    ->Arg(StoredSamples())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PatientReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    const std::shared_ptr<Database> database = BenchSamples::OpenNewDatabase(dir);
    if (!database)
        return 1;
    RegisterServiceComponents();
    RegisterCoreComponents();
    ConnectShellServices();
    BenchSamples::Preload(*database, StoredResults());
    NamePatients(*database);
    g_objStringTable = New<StringTable>();
    g_objFormatter = New<Formatter>();
    Printer::setSystemPrinterAllowed(false);
    Printer::setPdfFolder(dir.filePath(QStringLiteral("printouts")));
    g_objReportManager = std::make_shared<ReportManagerClass>();
    g_objErrorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
    const qint32 lCookie = g_objErrorChannel->Subscribe(0, &g_errors);

    // Today holds no sample: the screen says so once, then every date is chosen.
    Review().Load();
    Review().Show();
    DoEvents();
    if (frmMessage *box = Shown<frmMessage>())
        emit box->SScmdAction[0].Click();
    DoEvents();
    g_errors.count = 0;
    ChooseAllDates();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Review().Unload();
    DoEvents();
    g_objErrorChannel->Unsubscribe(0, lCookie);
    g_objErrorChannel.reset();
    g_objReportManager.reset();
    g_objFormatter.reset();
    g_objStringTable.reset();
    SetCurrentDatabase(nullptr);
    return 0;
}
