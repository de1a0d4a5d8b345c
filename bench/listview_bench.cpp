// The list view at the size of a full worklist, 10,000 rows of 10 columns, and of 100,000 rows.
// - filling: clear the list, add every row with its small icon, texts and colours as the
//   worklist display does (the list sorted by cup all the while), select the first row and let
//   the shown form paint (targets: 30 ms for 12,000 rows with reading the worklist, 100 ms for
//   100,000); the first fill of a process alone, which has no memory of an earlier fill;
// - sorting by another column, made to run by reading the first row (target 50 ms);
// - the place of the last row (ListItem::Index) and a row found by its key.
// Uses the offscreen platform unless QT_QPA_PLATFORM is set.
#include "platform/controls/DoEvents.h"
#include "platform/controls/Form.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListRows.h"
#include "platform/controls/ListSort.h"
#include "platform/controls/ListView.h"
#include "platform/services/HeapAhead.h"

#include "BenchFaults.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint32 Rows = 10000;
constexpr qint32 ManyRows = 100000;
constexpr qint16 Columns = 10;

class ListForm : public Form
{
public:
    explicit ListForm(const QString &iconFile)
        : Form(QStringLiteral("frmListBench")), mlstDisplay(this, QStringLiteral("mlstDisplay")),
          imgListDummy(this, QStringLiteral("imgListDummy"))
    {
        setWidth(15360);
        setHeight(11520);
        mlstDisplay.Move(0, 0, 15000, 10000);
        for (qint16 column = 0; column < Columns; ++column)
            mlstDisplay.ColumnHeaders().Add(QString(), 1400);
        mlstDisplay.setHideColumnHeaders(true);
        mlstDisplay.setFullRowSelect(true);
        imgListDummy.Add(QStringLiteral("Dummy"), iconFile);
        mlstDisplay.setSmallIcons(&imgListDummy);
        mlstDisplay.setSortKey(0);
        mlstDisplay.setSorted(true);
    }

    ListView mlstDisplay;
    ImageList imgListDummy;
};

ListForm *s_form = nullptr;

QString CellText(qint32 row, qint16 column, qint32 rows = Rows)
{
    switch (column) {
    case 0:
        return QStringLiteral("%1").arg(row % 998 + 1, 3, 10, QLatin1Char('0'));
    case 1:
        return QString(QLatin1Char("PCAV"[row % 4]));
    case 2:
        return QStringLiteral("ACC-%1").arg(rows - row);
    case 3:
        return QStringLiteral("Name %1, Given").arg(qint64(row) * 7919 % rows);
    default:
        return QStringLiteral("%1-%2").arg(column).arg(row % 97);
    }
}

// The texts are made once for each size, so the figures are the list's own.
const QList<QStringList> &Texts(qint32 count)
{
    static QHash<qint32, QList<QStringList>> texts;
    QList<QStringList> &made = texts[count];
    for (qint32 index = qint32(made.size()); index < count; ++index) {
        QStringList cells;
        for (qint16 column = 0; column < Columns; ++column)
            cells << CellText(index, column, count);
        made << cells;
    }
    return made;
}

void Fill(ListView &view, qint32 count = Rows)
{
    ListItemCollection &rows = view.ListItems();
    rows.Clear();
    qint32 index = 0;
    for (const QStringList &cells : Texts(count)) {
        ListItem &row = rows.Add(cells.at(0));
        row.setSmallIcon(QStringLiteral("Dummy"));
        row.setTag(QString::number(++index));
        const OleColor color = index % 3 == 0 ? vbGrayText : vbBlack;
        row.setForeColor(color);
        for (qint16 column = 1; column < Columns; ++column)
            row.setSubItems(column, cells.at(column));
        for (qint16 column = 1; column < Columns; ++column)
            row.setSubItemForeColor(column, color);
    }
}

// The same rows kept as a screen keeps its own: the texts are the benchmark's, the colours and
// tags made when asked for, the cups sorted by their numbers.
class BenchRows final : public ListRows
{
public:
    explicit BenchRows(const QList<QStringList> &texts) : m_texts(texts) {}

    qint32 Count() const override { return qint32(m_texts.size()); }
    QString Text(qint32 row, int column) const override { return m_texts[row].value(column); }
    std::optional<OleColor> ForeColor(qint32 row, int) const override
    {
        return (row + 1) % 3 == 0 ? vbGrayText : vbBlack;
    }
    QString Tag(qint32 row) const override { return QString::number(row + 1); }
    QString SmallIcon(qint32) const override { return QStringLiteral("Dummy"); }
    void Sort(std::span<qint32> rows, int column, bool descending) const override
    {
        if (column != 0)
            return ListRows::Sort(rows, column, descending);
        ListSort::ByNumber(
            rows, [](qint32 row) { return row % 998 + 1; }, descending);
    }

private:
    const QList<QStringList> &m_texts;
};

void FillAndShow(benchmark::State &state)
{
    ListView &view = s_form->mlstDisplay;
    const auto count = qint32(state.range(0));
    Texts(count);
    const BenchFaults::Counted faults(state);
    for (auto _ : state) {
        Fill(view, count);
        view.ListItems().Item(1).setSelected(true);
        DoEvents();
    }
    state.counters["rows"] = double(view.ListItems().Count());
}

BENCHMARK(FillAndShow)->ArgName("rows")->Arg(Rows)->Arg(ManyRows)->Unit(benchmark::kMillisecond);

// The first fill of the process, alone in it (--benchmark_filter=FirstFillAndShow): the list
// has no memory of an earlier fill to reuse.
BENCHMARK(FillAndShow)
    ->Name("FirstFillAndShow")
    ->ArgName("rows")
    ->Arg(ManyRows)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The rows handed over whole, as the screens fill their lists.
void FillFromRowsAndShow(benchmark::State &state)
{
    ListView &view = s_form->mlstDisplay;
    const auto rows = std::make_shared<BenchRows>(Texts(qint32(state.range(0))));
    const BenchFaults::Counted faults(state);
    for (auto _ : state) {
        view.ListItems().SetRows(rows);
        view.ListItems().Item(1).setSelected(true);
        DoEvents();
    }
    state.counters["rows"] = double(view.ListItems().Count());
}

BENCHMARK(FillFromRowsAndShow)
    ->ArgName("rows")
    ->Arg(Rows)
    ->Arg(ManyRows)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FillFromRowsAndShow)
    ->Name("FirstFillFromRowsAndShow")
    ->ArgName("rows")
    ->Arg(ManyRows)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void SortByAnotherColumn(benchmark::State &state)
{
    ListView &view = s_form->mlstDisplay;
    Fill(view, qint32(state.range(0)));
    qint16 key = 0;
    for (auto _ : state) {
        key = qint16(key % 3 + 1);
        view.setSortKey(key);
        benchmark::DoNotOptimize(view.ListItems().Item(1).Text());
    }
}

BENCHMARK(SortByAnotherColumn)
    ->ArgName("rows")
    ->Arg(Rows)
    ->Arg(ManyRows)
    ->Unit(benchmark::kMillisecond);

void IndexOfTheLastRow(benchmark::State &state)
{
    ListView &view = s_form->mlstDisplay;
    Fill(view);
    ListItem &last = view.ListItems().Item(Rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(last.Index());
}

BENCHMARK(IndexOfTheLastRow)->Unit(benchmark::kMicrosecond);

void RowByKey(benchmark::State &state)
{
    ListItemCollection &rows = s_form->mlstDisplay.ListItems();
    rows.Clear();
    for (qint32 index = 0; index < Rows; ++index)
        rows.Add(CellText(index, 0), QStringLiteral("K%1").arg(index));
    const QString key = QStringLiteral("k%1").arg(Rows / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(&rows.Item(key));
}

BENCHMARK(RowByKey)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    // Touched as the program touches it at start: the first fill is measured as it runs there.
    const std::future<void> heap = TouchHeapAhead(HeapRoomAhead);
    QApplication app(argc, argv);

    // The worklist display's row-height picture: 1 pixel wide, 40 high.
    QImage icon(1, 40, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const QString iconFile = dir.filePath(QStringLiteral("row.png"));
    icon.save(iconFile);
    s_form = new ListForm(iconFile);
    s_form->Show();
    DoEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_form->Unload();
    return 0;
}
