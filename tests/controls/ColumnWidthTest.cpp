/*
 * Checks that SizeColumnsToContent on a ListView makes each of its two visible columns exactly as
 * wide, in twips, as the widest of its header and its cells as the grid's item delegate sizes
 * them, and leaves a zero-width third column at zero. Each case of texts, font and icons runs
 * twice: once with rows added one by one as ListItems, and once with the same rows handed whole
 * through KeptRows. Within a run the columns are sized twice: first as the font's TextWidthBound
 * stands, then after that bound has been fed every text. Both sizings must match the per-cell
 * maximum.
 */
#include "ControlsTestHelpers.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListGrid.h"
#include "platform/controls/ListRows.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TextWidthBound.h"
#include "platform/controls/Twips.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QImage>
#include <QPointer>

#include <vector>

using namespace ControlsTest;

namespace {

// One row of a case: the text of the first column, whether the row shows the "Icon" image, and the
// text of the second column.
struct Row
{
    const char *cup;
    bool icon;
    const char *text;
};

// A font (name, size in points, italic) and the rows to lay out in it; an empty row list tests a
// list with no cells.
struct WidthCase
{
    const char *name;
    const char *fontName;
    double points;
    bool italic;
    std::vector<Row> rows;
};

// Lets GoogleTest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const WidthCase &widthCase, std::ostream *out)
{
    *out << widthCase.name;
}

// Case texts are written as UTF-8 byte strings, so every one goes through here before it reaches
// the list.
QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

class ColumnForm : public Form
{
public:
    ColumnForm()
        : Form(QStringLiteral("frmColumns")), lstvFound(this, QStringLiteral("lstvFound")),
          imgListIcons(this, QStringLiteral("imgListIcons"))
    {
        lstvFound.Move(0, 0, 9000, 3000);
    }

    ListView lstvFound;
    ImageList imgListIcons;
};

// The rows as a screen keeps them and hands them whole (ListRows), their texts kept written so
// that the sizing reads them without a copy (TextView).
class KeptRows final : public ListRows
{
public:
    // Each row keeps three texts, one per column, the third being the same fixed text the item
    // path puts in the hidden column. The icon is kept as the image key "Icon", or as an empty
    // string for no icon, matching what setSmallIcon gets in the item path.
    explicit KeptRows(const std::vector<Row> &rows)
    {
        for (const Row &row : rows) {
            m_texts.append({Utf8(row.cup), Utf8(row.text), QStringLiteral("a hidden key")});
            m_icons.append(row.icon ? QStringLiteral("Icon") : QString());
        }
    }

    qint32 Count() const override { return qint32(m_texts.size()); }
    // value() answers an empty string for a column past the third instead of indexing out of
    // range.
    QString Text(qint32 row, int column) const override { return m_texts[row].value(column); }
    std::optional<QStringView> TextView(qint32 row, int column) const override
    {
        return QStringView(m_texts[row][column]);
    }
    QString SmallIcon(qint32 row) const override { return m_icons[row]; }

private:
    QList<QStringList> m_texts;
    QStringList m_icons;
};

// The cells added one by one, or handed whole as kept rows.
using WidthParam = std::tuple<WidthCase, bool>;

// The parameter pairs a WidthCase with true for KeptRows or false for items added one by one.
class ColumnWidthTest : public FormsFixture, public ::testing::WithParamInterface<WidthParam>
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new ColumnForm;
        ShowActive(*form);
    }

    // Each column as wide as its header and every one of its cells, as the delegate sizes them.
    static int WidthOfEveryCell(ListGrid &grid, int column)
    {
        QStyleOptionViewItem option;
        grid.initViewItemOption(&option);
        int width = grid.header()->sectionSizeHint(column);
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            width = qMax(
                width,
                grid.itemDelegate()->sizeHint(option, grid.model()->index(row, column)).width());
        return width;
    }

    QPointer<ColumnForm> form;
};

TEST_P(ColumnWidthTest, ColumnsAreAsWideAsTheirWidestCellMeasuredWhole)
{
    const auto &[widthCase, bKeptRows] = GetParam();
    // A 30 by 16 red image is saved to a temporary PNG and added under the key "Icon", so rows
    // marked with an icon are measured with a picture beside their text.
    QImage icon(30, 16, QImage::Format_RGB32);
    icon.fill(Qt::red);
    const QString file = tempPath(QStringLiteral("icon.png"));
    ASSERT_TRUE(icon.save(file));
    form->imgListIcons.Add(QStringLiteral("Icon"), file);

    ListView &view = form->lstvFound;
    view.Font().setName(Utf8(widthCase.fontName));
    view.Font().setSize(widthCase.points);
    view.Font().setItalic(widthCase.italic);
    view.setSmallIcons(&form->imgListIcons);
    // Without header texts, as under header labels: the cells alone decide.
    for (const double width : {300, 300, 0})
        view.ColumnHeaders().Add(QString(), width);
    // In kept-rows mode the rows go in through SetRows, and the loop below runs over an empty
    // vector, so only one of the two paths fills the list.
    if (bKeptRows)
        view.ListItems().SetRows(std::make_shared<KeptRows>(widthCase.rows));
    for (const Row &row : bKeptRows ? std::vector<Row>() : widthCase.rows) {
        ListItem &item = view.ListItems().Add(Utf8(row.cup));
        if (row.icon)
            item.setSmallIcon(QStringLiteral("Icon"));
        // Sub-item 1 is the second column and sub-item 2 the hidden third, the same layout
        // KeptRows gives.
        item.setSubItems(1, Utf8(row.text));
        item.setSubItems(2, QStringLiteral("a hidden key"));
    }

    // A list of few rows in a font of which nothing is measured measures its cells whole; once
    // the font's bound has measured the texts' characters and pairs (as sizing a long list in
    // the font does), the list lays out only the texts that can be the widest.
    ListGrid &grid = *qobject_cast<ListGrid *>(WidgetOf(view));
    // The option is taken from the grid so that TextWidthBound::Of below is keyed by the very font
    // the grid sizes with.
    QStyleOptionViewItem option;
    grid.initViewItemOption(&option);
    for (const char *sizing : {"first", "bounded"}) {
        if (QLatin1String(sizing) == QLatin1String("bounded")) {
            // Feeds the bound every text of both visible columns, so the "bounded" pass runs with
            // the bound measured on all of them.
            for (const Row &row : widthCase.rows) {
                for (const char *text : {row.cup, row.text})
                    TextWidthBound::Of(option.font)->upTo(Utf8(text));
            }
        }
        view.SizeColumnsToContent();
        // Columns 0 and 1 of the grid are compared with headers 1 and 2, because ColumnHeaders
        // counts from 1.
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(view.ColumnHeaders().Item(qint16(column + 1)).Width(),
                      PixelsToTwips(WidthOfEveryCell(grid, column)))
                << sizing << " sizing, column " << column;
        EXPECT_EQ(view.ColumnHeaders().Item(3).Width(), 0) << "a hidden column stays hidden";
    }
}

// Builds count rows whose second texts are prefix followed by 10000 plus the index, for example
// "OLD10000" to "OLD10299" for 300 rows, so every text has the same length. The byte arrays are
// kept in a static vector so that the raw pointers stored in Cases still point at live text after
// the call returns.
std::vector<Row> NumberedRows(const char *prefix, int count)
{
    static std::vector<QByteArray> texts;
    std::vector<Row> rows;
    for (int index = 0; index < count; ++index) {
        texts.push_back(QByteArray(prefix) + QByteArray::number(10000 + index));
        rows.push_back({"1", false, texts.back().constData()});
    }
    return rows;
}

// Each case is a way in which the widest cell need not be the one with the most characters:
// kerning, overhanging last letters, ligatures, trailing spaces, icons on some rows only, equal
// lengths, and texts beyond Latin-1.
const WidthCase Cases[] = {
    {"EmptyList", "Liberation Sans", 11, false, {}},
    {"LongAndShort",
     "Liberation Sans",
     11,
     false,
     {{"1", false, "i"},
      {"123", false, "a rather longer text than the others"},
      {"12", false, "WWW"},
      {"7", false, ""}}},
    {"EqualLengths", "Liberation Sans", 11, false, NumberedRows("OLD", 300)},
    {"EqualLengthsMonospaced", "Liberation Mono", 11, false, NumberedRows("Pat ", 50)},
    // Kerning narrows the first text below the next: both are laid out.
    {"KerningNarrowsBelowTheNext",
     "Liberation Sans",
     11,
     false,
     {{"AVAV", false, "AVAV"}, {"xxxxx", false, "xxxxx"}}},
    {"KerningPairs",
     "Liberation Sans",
     11,
     false,
     {{"AVAV", false, "AVAVAVAV"},
      {"WAWA", false, "WAWAWAWA"},
      {"XXXX", false, "XXXXXXXX"},
      {"VA", false, "To Ta Te"},
      {"AV", false, "LT LV Yo"}}},
    {"KerningPairsSerif",
     "Liberation Serif",
     11,
     false,
     {{"AVAV", false, "AVAV"}, {"WAWA", false, "WAWA"}, {"NNNN", false, "NNNN"}}},
    {"OverhangingLastLetters",
     "Liberation Serif",
     11,
     true,
     {{"ff", false, "staff"},
      {"ffff", false, "stiff f"},
      {"j", false, "stuff"},
      {"stf", false, "stuffy"}}},
    {"OverhangDecides",
     "Liberation Sans",
     11,
     false,
     {{"r", false, "rr"}, {"f", false, "ff"}, {"t", false, "tr"}, {"r", false, "rf"}}},
    // A ligature's last glyph overhangs more than its letters would.
    {"Ligatures",
     "DejaVu Sans",
     8,
     true,
     {{"aw", false, "ew"}, {"fffl", false, "fffi"}, {"kw", false, "ow"}}},
    {"TrailingSpaces",
     "Liberation Sans",
     11,
     false,
     {{"1     ", false, "ab      "}, {"12", false, "abcd"}, {" 1", false, "  ab"}}},
    {"IconOnSomeRows",
     "Liberation Sans",
     11,
     false,
     {{"1", true, "x"}, {"12345", false, "y"}, {"22", true, "z"}, {"1", false, "x"}}},
    {"IconOnTheWidestRow",
     "Liberation Sans",
     11,
     false,
     {{"12345", true, "x"}, {"12345", false, "y"}, {"999", false, "z"}}},
    {"BeyondLatin1",
     "Liberation Sans",
     11,
     false,
     {{"1", false, "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1"},
      {"2", false, "e\xcc\x81\xcc\x81\xcc\x81"},
      {"3", false, "\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2"},
      {"4", false, "tab\there"},
      {"5", false, "two\nlines of text"},
      {"6", false, "abcdef"}}},
};

// Runs every case in both modes and names each run after its case, for example LongAndShort_Items
// and LongAndShort_KeptRows.
INSTANTIATE_TEST_SUITE_P(Texts, ColumnWidthTest,
                         ::testing::Combine(::testing::ValuesIn(Cases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<WidthParam> &info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_KeptRows" : "_Items");
                         });

} // namespace
