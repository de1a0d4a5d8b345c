// A list view's columns sized to their widest cells, in 14 fonts at 4 sizes in 3 styles (168
// fonts), on lists of 30 rows and of 3,000 rows of three columns (a cup, an accession, a name):
// - each font's first sizing in the process, and a sizing again in a font sized before;
// - the reference: every cell of every column measured by the list's delegate, as a list that
//   asks its delegate for each cell measures it, also as the first sizing of the process.
// The counter "column_ms" is the time of one column. The list must never be slower than the
// reference, whatever the fonts, and as fast from a few hundred rows on.
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/DoEvents.h"
#include "platform/controls/Form.h"
#include "platform/controls/ListGrid.h"
#include "platform/controls/ListView.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr qint16 Columns = 3;

const char *const Families[] = {
    "Liberation Sans",
    "Liberation Serif",
    "Liberation Mono",
    "Liberation Sans Narrow",
    "DejaVu Sans",
    "DejaVu Serif",
    "DejaVu Sans Mono",
    "Nimbus Sans",
    "Nimbus Roman",
    "Nimbus Mono PS",
    "C059",
    "P052",
    "URW Bookman",
    "URW Gothic",
};
constexpr double Sizes[] = {8, 10, 12, 14.25};

struct FontChoice
{
    QString family;
    double points;
    bool bold;
    bool italic;
};

std::vector<FontChoice> AllFonts()
{
    std::vector<FontChoice> fonts;
    for (const char *family : Families) {
        for (const double points : Sizes) {
            for (const auto &[bold, italic] :
                 {std::pair(false, false), std::pair(true, false), std::pair(false, true)})
                fonts.push_back({QString::fromLatin1(family), points, bold, italic});
        }
    }
    return fonts;
}

class ListForm : public Form
{
public:
    ListForm()
        : Form(QStringLiteral("frmSizingBench")), lstvFound(this, QStringLiteral("lstvFound"))
    {
        setWidth(15360);
        setHeight(11520);
        lstvFound.Move(0, 0, 15000, 10000);
    }

    ListView lstvFound;
};

ListForm *s_form = nullptr;

// Rows as a found list holds them: cups, accessions of one length, names of many lengths.
void Fill(ListView &view, int rows)
{
    const char *const names[] = {
        "Miller, Ann", "Smith, John", "Wójcik, Zoë", "Li, Wu", "Fitzgerald-Hawthorne, Maximilian",
        "O'Brien, Tom"};
    view.ListItems().Clear();
    view.ColumnHeaders().Clear();
    for (qint16 column = 0; column < Columns; ++column)
        view.ColumnHeaders().Add(QString(), 1000);
    for (int row = 0; row < rows; ++row) {
        ListItem &item = view.ListItems().Add(QString::number(row % 998 + 1));
        item.setSubItems(1, QStringLiteral("ACC%1").arg(100000 + row * 7919 % 900000));
        item.setSubItems(2, QString::fromUtf8(names[row % int(std::size(names))]));
    }
}

void SetFont(ListView &view, const FontChoice &font)
{
    view.Font().setName(font.family);
    view.Font().setSize(font.points);
    view.Font().setBold(font.bold);
    view.Font().setItalic(font.italic);
}

// Each cell measured by the delegate, as the list's own sizing of every cell does.
[[gnu::noinline]] int EveryCellMeasured(ListView &view)
{
    auto &grid = *qobject_cast<ListGrid *>(WidgetOf(view));
    QStyleOptionViewItem option;
    grid.initViewItemOption(&option);
    int widest = 0;
    for (int column = 0; column < Columns; ++column) {
        int width = grid.header()->sectionSizeHint(column);
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            width = qMax(
                width,
                grid.itemDelegate()->sizeHint(option, grid.model()->index(row, column)).width());
        widest = qMax(widest, width);
    }
    return widest;
}

// Sizes the list once in every font, `sizeAll` doing the sizing; with `sizedBefore` each font
// has been sized once, untimed, just before.
template <typename Size> void EachFont(benchmark::State &state, bool sizedBefore, Size sizeAll)
{
    ListView &view = s_form->lstvFound;
    Fill(view, int(state.range(0)));
    // Settled, as a list is once shown: every row is in the view the delegate measures.
    DoEvents();
    const std::vector<FontChoice> fonts = AllFonts();
    qint64 sized = 0;
    std::chrono::nanoseconds spent{0};
    for (auto _ : state) {
        for (const FontChoice &font : fonts) {
            state.PauseTiming();
            SetFont(view, font);
            if (sizedBefore)
                view.SizeColumnsToContent();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            sizeAll(view);
            spent += std::chrono::steady_clock::now() - start;
            sized += Columns;
        }
    }
    state.counters["column_ms"] = double(spent.count()) / 1e6 / double(qMax<qint64>(sized, 1));
}

// The first sizing in each font of the process: run alone in one
// (--benchmark_filter=FirstSizing/rows:30$), as no font may have been sized before.
void FirstSizing(benchmark::State &state)
{
    EachFont(state, false, [](ListView &view) { view.SizeColumnsToContent(); });
}

// What a list sized again in its font costs.
void SizingAgain(benchmark::State &state)
{
    EachFont(state, true, [](ListView &view) { view.SizeColumnsToContent(); });
}

void EveryCell(benchmark::State &state)
{
    EachFont(state, false,
             [](ListView &view) { benchmark::DoNotOptimize(EveryCellMeasured(view)); });
}

BENCHMARK(FirstSizing)
    ->ArgName("rows")
    ->Arg(30)
    ->Arg(3000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SizingAgain)->ArgName("rows")->Arg(30)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(EveryCell)->ArgName("rows")->Arg(30)->Arg(3000)->Unit(benchmark::kMillisecond);
// The reference's first sizing in each font of the process, alone in one, as FirstSizing
// (--benchmark_filter=FirstEveryCell/rows:30/): the fonts are loaded as it measures.
BENCHMARK(EveryCell)
    ->Name("FirstEveryCell")
    ->ArgName("rows")
    ->Arg(30)
    ->Arg(3000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    s_form = new ListForm;
    s_form->Show();
    DoEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_form->Unload();
    return 0;
}
