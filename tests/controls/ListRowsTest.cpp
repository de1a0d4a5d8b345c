// A list handed its rows whole (ListItems().SetRows) reads, sorts, selects and changes as one
// filled a row at a time with the same cells does; and the sorts by keys order as texts do.
#include "platform/controls/ListRows.h"
#include "ControlsTestHelpers.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListSort.h"
#include "platform/controls/ListView.h"
#include "platform/controls/VbError.h"
#include "support/ListRowsCompare.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>
#include <optional>

using namespace ControlsTest;

namespace {

// A row as a screen keeps it: a cup number, a kind, a name, a number kept as text, a key.
struct Row
{
    // kind indexes Kinds; color, when set, colours every column but the name; icon marks rows that
    // show the small icon.
    qint16 cup;
    qint32 kind;
    const char *name;
    const char *amount;
    const char *key;
    std::optional<OleColor> color;
    bool icon;
};

// Equal names apart from case and accents, names that part late, the empty name, numbers whose
// text order is not their number order, rows without a key, rows of three colours.
const Row Rows[] = {
    {7, 1, "M\u00fcller, Anna", "10", "K1", std::nullopt, true},
    {12, 2, "adams", "9", "K2", vbGrayText, false},
    {7, 1, "M\u00dcLLER, ANNA", "100", "k3", vbRed, true},
    {998, 3, "", "9", "", std::nullopt, false},
    {0, 1, "Adams", "010", "K5", vbGrayText, true},
    {12, 4, "Name 12345, Given2", "", "", std::nullopt, false},
    {45, 2, "Name 12345, Given", "-1", "K7", vbRed, false},
    {7, 3, "zeta", "10", "K8", std::nullopt, true},
    {12, 1, "adams", "9", "K9", vbGrayText, false},
};
// Both lists have five columns; column 4 shows the key.
constexpr qint16 Columns = 5;
// Indexed by Row::kind; the rows use kinds 1 to 4.
const char *const Kinds[] = {"", "P", "C", "A", "V"};

QString CupText(qint16 cup)
{
    // Pads cup numbers to three digits, so 7 becomes "007", 0 becomes "000", and 998 stays "998";
    // text order then matches number order.
    return QString::number(cup).rightJustified(3, QLatin1Char('0'));
}

QString CellText(const Row &row, int column)
{
    // Both lists take their texts from here, so any difference found lies in how the lists keep
    // rows, not in the texts.
    switch (column) {
    case 0:
        return CupText(row.cup);
    case 1:
        return QString::fromLatin1(Kinds[row.kind]);
    case 2:
        return QString::fromUtf8(row.name);
    case 3:
        return QString::fromLatin1(row.amount);
    default:
        // The last column shows the key in lower case, e.g. "K1" shows "k1"; an empty key shows
        // empty.
        return QString::fromLatin1(row.key).toLower();
    }
}

// The screens' way: cups and kinds sorted by their numbers, names and amounts by their texts.
class TableRows final : public ListRows
{
public:
    qint32 Count() const override { return qint32(std::size(Rows)); }
    // row is the zero-based index into Rows.
    QString Text(qint32 row, int column) const override { return CellText(Rows[row], column); }
    std::optional<OleColor> ForeColor(qint32 row, int column) const override
    {
        // The name column never takes the row colour, matching fill(), which skips column 2 when
        // colouring added rows.
        return column == 2 ? std::nullopt : Rows[row].color;
    }
    QString Key(qint32 row) const override { return QString::fromLatin1(Rows[row].key); }
    // T followed by the zero-based row, the same tags fill() gives the added list.
    QString Tag(qint32 row) const override { return QStringLiteral("T%1").arg(row); }
    QVariant ItemData(qint32 row) const override
    {
        // Only even rows carry item data (their kind); odd rows give an invalid QVariant, as
        // fill() sets none for them.
        return row % 2 == 0 ? QVariant(Rows[row].kind) : QVariant();
    }
    QString SmallIcon(qint32 row) const override
    {
        return Rows[row].icon ? QStringLiteral("dummy") : QString();
    }
    bool InOrder(int column, bool descending) const override
    {
        // Returns true only for column 0, and then only when ListSort::InOrderBy, given each row's
        // cup, returns true.
        return column == 0 && ListSort::InOrderBy(
                                  Count(), [](qint32 row) { return Rows[row].cup; }, descending);
    }
    void Sort(std::span<qint32> rows, int column, bool descending) const override
    {
        // Column 0 sorts by cup number. Column 1 sorts by the kind's text, with rows grouped by
        // kind number into five groups, one per Kinds entry.
        if (column == 0)
            return ListSort::ByNumber(
                rows, [](qint32 row) { return Rows[row].cup; }, descending);
        if (column == 1)
            return ListSort::ByGroupText(
                rows, 5, [](qint32 row) { return Rows[row].kind; },
                [this](qint32 row) { return Text(row, 1); }, descending);
        // Every other column uses the base class's sort.
        ListRows::Sort(rows, column, descending);
    }
};

// Two list views with the same five columns: lstAdded is filled a row at a time, and lstRows is
// given a TableRows.
class ListsForm : public Form
{
public:
    ListsForm()
        : Form(QStringLiteral("frmRowLists")), lstAdded(this, QStringLiteral("lstAdded")),
          lstRows(this, QStringLiteral("lstRows")), imgListDummy(this, QStringLiteral("imgList"))
    {
        lstAdded.Move(0, 0, 6000, 1200);
        lstRows.Move(0, 1500, 6000, 1200);
        for (ListView *list : {&lstAdded, &lstRows}) {
            for (qint16 column = 0; column < Columns; ++column)
                list->ColumnHeaders().Add(QStringLiteral("C%1").arg(column), 1100);
        }
    }

    ListView lstAdded;
    ListView lstRows;
    ImageList imgListDummy;
};

class ListRowsTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        fill();
    }

    // A new form, its first list filled a row at a time, its second handed the same rows whole.
    void fill()
    {
        // fill runs again for each change case, so the previous form is unloaded and events are
        // drained before the new one is made.
        if (form)
            form->Unload();
        DrainEvents();
        // A 1 by 30 green picture, so icon pixels can be found by exact colour.
        QImage dummy(1, 30, QImage::Format_RGB32);
        dummy.fill(QColor(0, 255, 0));
        const QString file = tempPath(QStringLiteral("dummy.png"));
        ASSERT_TRUE(dummy.save(file));
        form = new ListsForm;
        form->imgListDummy.Add(QStringLiteral("Dummy"), file);
        form->lstAdded.setSmallIcons(&form->imgListDummy);
        form->lstRows.setSmallIcons(&form->imgListDummy);
        ShowActive(*form);
        for (const Row &row : Rows) {
            ListItem &added =
                form->lstAdded.ListItems().Add(CellText(row, 0), QString::fromLatin1(row.key));
            if (row.icon)
                added.setSmallIcon(QStringLiteral("dummy"));
            // The count minus one is the zero-based position, matching TableRows::Tag.
            added.setTag(QStringLiteral("T%1").arg(form->lstAdded.ListItems().Count() - 1));
            const qint32 at = form->lstAdded.ListItems().Count() - 1;
            // Even positions get item data, as TableRows::ItemData does.
            if (at % 2 == 0)
                added.setItemData(row.kind);
            for (qint16 column = 1; column < Columns; ++column)
                added.setSubItems(column, CellText(row, column));
            // The loop runs only when the row has a colour. Column 0 takes it as the row's
            // ForeColor, and column 2 is skipped, as in TableRows::ForeColor.
            for (qint16 column = 0; column < Columns && row.color; ++column) {
                if (column == 0)
                    added.setForeColor(*row.color);
                else if (column != 2)
                    added.setSubItemForeColor(column, *row.color);
            }
        }
        // Handed over whole after the form is shown and its image list is attached.
        form->lstRows.ListItems().SetRows(std::make_shared<TableRows>());
    }

    ListView &added() { return form->lstAdded; }
    ListView &rows() { return form->lstRows; }
    // The same change made to both lists.
    template <typename Change> void onBoth(Change &&change)
    {
        change(added());
        change(rows());
    }

    QPointer<ListsForm> form;
};

TEST_F(ListRowsTest, RowsHandedOverWholeReadAndSortAsRowsAddedOneByOne)
{
    ListRowsCompare::ExpectSameRows(added(), rows());
    // Sorts by a sequence of columns that comes back to 2 and 0 after the others.
    ListRowsCompare::ExpectSameSorts(added(), rows(), {0, 1, 2, 3, 4, 2, 0});
}

// Each change starts from both lists sorted by the name, descending; the rows then read alike.
TEST_F(ListRowsTest, RowsHandedOverWholeChangeAsRowsAddedOneByOne)
{
    const struct
    {
        const char *change;
        std::function<void(ListView &)> apply;
    } changes[] = {
        {"a row removed",
         [](ListView &list) {
             // Keys are looked up in either case, so "K7" and later "k8" find their rows.
             list.ListItems().Remove(list.ListItems().Item("K7").Index());
         }},
        {"a row inserted",
         [](ListView &list) {
             list.ListItems().Insert(3, "new", "K10");
         }},
        {"a row added after them, with a key taken from a removed row",
         [](ListView &list) {
             // Removing K8 frees its key, so Add can reuse it.
             list.ListItems().Remove(list.ListItems().Item("k8").Index());
             list.ListItems().Add("added", "K8").setSubItems(2, "Baker");
         }},
        {"the rows arranged by keys",
         [](ListView &list) {
             // Includes a key no row has, "none", and a lower-case "k1".
             list.ListItems().Arrange({"K9", "K2", "none", "k1"});
         }},
        {"a cell and a colour changed, then the list sorted by that cell",
         [](ListView &list) {
             ListItem &row = list.ListItems().Item("K5");
             row.setSubItems(2, "Aaron");
             row.setSubItemForeColor(2, vbBlue);
             // The cell changed is in the sort column, and changing the order sorts the rows
             // again.
             list.setSortOrder(lvwAscending);
         }},
        {"tags, item data and a small icon changed",
         [](ListView &list) {
             list.ListItems().Item(2).setTag("tagged");
             list.ListItems().Item(3).setItemData(QStringLiteral("data"));
             list.ListItems().Item(4).setSmallIcon("Dummy");
             list.ListItems().Item(1).setSmallIcon(QString());
         }},
        {"a row selected, then the list sorted by the cup",
         [](ListView &list) {
             list.ListItems().Item("K2").setSelected(true);
             list.setSortKey(0);
         }},
        {"the last row in view",
         [](ListView &list) {
             // Row 9 is the last, since ListItems is one-based.
             list.ListItems().Item(9).EnsureVisible();
         }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.change);
        // Each case starts from freshly filled lists.
        fill();
        onBoth([](ListView &list) {
            list.setSortKey(2);
            list.setSortOrder(lvwDescending);
            list.setSorted(true);
        });
        onBoth(change.apply);
        DrainEvents();
        ListRowsCompare::ExpectSameRows(added(), rows());
        EXPECT_EQ(rows().ListItems().Count(), added().ListItems().Count());
        const ListItem *top = rows().GetFirstVisible();
        const ListItem *topAdded = added().GetFirstVisible();
        ASSERT_TRUE(top && topAdded);
        // The two lists' items are different objects, so their top rows are compared by Index.
        EXPECT_EQ(top->Index(), topAdded->Index());
        ListRowsCompare::ExpectSameSorts(added(), rows(), {2, 0});
    }
}

TEST_F(ListRowsTest, KeysOfRowsHandedOverStayUniqueIgnoringCase)
{
    ListItemCollection &items = rows().ListItems();
    // "K3" collides with the row keyed "k3" in the handed-over data.
    EXPECT_EQ(ErrorNumberOf([&] { items.Add("x", "K3"); }), VbError::KeyNotUnique);
    EXPECT_EQ(ErrorNumberOf([&] { items.Insert(1, "x", "k1"); }), VbError::KeyNotUnique);
    // No row has the key K4; the fourth row's key is empty.
    EXPECT_EQ(ErrorNumberOf([&] { items.Item(QStringLiteral("K4")); }), VbError::ElementNotFound);
    // The row keyed k3 has cup 7, shown as "007".
    EXPECT_EQ(items.Item("K3").Text(), QStringLiteral("007"));
    EXPECT_EQ(items.Find(QStringLiteral("k3")), &items.Item("K3"));
    EXPECT_EQ(items.Find(QStringLiteral("K4")), nullptr);
    items.Remove(items.Item("K3").Index());
    EXPECT_EQ(ErrorNumberOf([&] { items.Add("x", "K3"); }), 0) << "a removed row frees its key";
    // One row was removed and one added, so the count is unchanged.
    EXPECT_EQ(items.Count(), qint32(std::size(Rows)));
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(ErrorNumberOf([&] { items.Add("x", "K1"); }), 0) << "a cleared list frees them all";
}

TEST_F(ListRowsTest, RowsHandedOverAreDrawnInTheirColours)
{
    // Large and bold: the strokes of the texts show their colour whole, not only blended.
    rows().Font().setSize(14);
    rows().Font().setBold(true);
    // Tall enough that the rows looked at are in view whole.
    form->setHeight(9000);
    rows().Move(0, 1500, 6000, 6000);
    DrainEvents();
    auto *grid = qobject_cast<QAbstractItemView *>(WidgetOf(rows()));
    ASSERT_NE(grid, nullptr);
    const auto shows = [&](int row, int column, const QColor &color) {
        const QImage cell =
            grid->viewport()->grab(grid->visualRect(grid->model()->index(row, column))).toImage();
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                if (cell.pixelColor(x, y).rgb() == color.rgb())
                    return true;
            }
        }
        return false;
    };
    // Rows are unsorted, so the model rows follow Rows: row 1 is gray in column 1, row 2 is red in
    // column 0, and row 0 has the icon while row 1 has none.
    EXPECT_TRUE(shows(1, 1, ToQColor(vbGrayText)));
    EXPECT_TRUE(shows(2, 0, ToQColor(vbRed)));
    EXPECT_TRUE(shows(0, 0, QColor(0, 255, 0))) << "the small icon";
    EXPECT_FALSE(shows(1, 0, QColor(0, 255, 0)));
}

// Both sorts by numbers (counted or compared, by the range of the keys), from rows in their own
// order and in another, are the stable sorts of the keys.
TEST(ListSortTest, SortsByNumbersAreStableSortsOfTheKeys)
{
    // A fixed seed makes any failure repeatable.
    QRandomGenerator random(41);
    // The ranges go from 3, with many repeated keys, through 500, up to 2^40.
    for (const qint64 range : {qint64(3), qint64(500), qint64(1) << 40}) {
        for (const bool shuffled : {false, true}) {
            for (const bool descending : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "range " << range << (shuffled ? " shuffled" : "")
                             << (descending ? " descending" : ""));
                std::vector<qint64> keys(3000);
                for (qint64 &key : keys)
                    key = qint64(random.bounded(quint64(range))) - range / 2;
                std::vector<qint32> rows(keys.size());
                std::iota(rows.begin(), rows.end(), 0);
                // A fixed-seed mt19937 makes the shuffled starting order repeatable.
                if (shuffled)
                    std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
                std::vector<qint32> expected = rows;
                // For equal keys, a stable sort keeps the input order in both directions.
                std::stable_sort(expected.begin(), expected.end(), [&](qint32 a, qint32 b) {
                    return descending ? keys[size_t(b)] < keys[size_t(a)]
                                      : keys[size_t(a)] < keys[size_t(b)];
                });
                ListSort::ByNumber(
                    rows, [&](qint32 row) { return keys[size_t(row)]; }, descending);
                EXPECT_EQ(rows, expected);
            }
        }
    }
}

TEST(ListSortTest, SortsByTheTextsOfGroupsAreStableSortsOfTheFoldedTexts)
{
    // Groups that fold equal (Alpha and ALPHA), the empty text, an accented text and a prefix
    // pair.
    const QString groups[] = {QStringLiteral("beta"),          QStringLiteral("Alpha"),
                              QStringLiteral("ALPHA"),         QString(),
                              QStringLiteral("\u00e9t\u00e9"), QStringLiteral("alpha2")};
    const qint32 groupCount = qint32(std::size(groups));
    std::vector<qint32> groupOf(200);
    for (size_t row = 0; row < groupOf.size(); ++row)
        groupOf[row] = qint32((row * 7 + row / 3) % size_t(groupCount));
    for (const bool descending : {false, true}) {
        std::vector<qint32> rows(groupOf.size());
        std::iota(rows.begin(), rows.end(), 0);
        // A reversed start makes stability show against an order that is not ascending by row.
        std::reverse(rows.begin(), rows.end());
        std::vector<qint32> expected = rows;
        const auto textOf = [&](qint32 row) {
            return groups[groupOf[size_t(row)]];
        };
        std::stable_sort(expected.begin(), expected.end(), [&](qint32 a, qint32 b) {
            return descending ? textOf(b).toCaseFolded() < textOf(a).toCaseFolded()
                              : textOf(a).toCaseFolded() < textOf(b).toCaseFolded();
        });
        // groupCount gives ByGroupText the range of group numbers; textOf supplies each row's
        // group text.
        ListSort::ByGroupText(
            rows, groupCount, [&](qint32 row) { return groupOf[size_t(row)]; }, textOf, descending);
        EXPECT_EQ(rows, expected) << (descending ? "descending" : "ascending");
    }
}

} // namespace
