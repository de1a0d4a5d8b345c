/*
 * Exercises the combo box, list box, list view and image list wrappers on one shown form, checking
 * what their properties read back and which events fire. Every test gets a fresh ListForm from the
 * fixture's SetUp. The form connects the controls' click-type signals to lambdas that append a
 * short tag such as "cmb=1" or "row=12" to its events list, so a test can compare that list to see
 * which actions ran Click, DropDown or ItemClick, and in what order. Operator actions go through
 * QTest on the Qt widget found by WidgetOf, followed by DrainEvents so queued signals arrive
 * before the assertions. The later tests grab the list view's viewport as images and inspect
 * pixels to check colours, alignment, icons, wrapping and column widths.
 */
#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QStyle>
#include <optional>

using namespace ControlsTest;

namespace {

// Holds one control of each kind. events records one tag per Click, DropDown or ItemClick, in
// firing order, so a test can assert exactly which events ran.
class ListForm : public Form
{
public:
    ListForm()
        : Form(QStringLiteral("frmLists")), cmbControlLot(this, QStringLiteral("cmbControlLot")),
          lstLevel(this, QStringLiteral("lstLevel")), lstvFound(this, QStringLiteral("lstvFound")),
          imgListDummy(this, QStringLiteral("imgListDummy"))
    {
        // Starts as a dropdown list; the editable-combo test switches it to vbComboDropdown before
        // typing.
        cmbControlLot.setStyle(vbComboDropdownList);
        // The list box and the list view are stacked below the combo so the controls do not
        // overlap.
        lstLevel.Move(0, 600, 2000, 1500);
        lstvFound.Move(0, 2400, 6000, 3000);
        // The handler reads ListIndex while the event runs, so the tag shows which item the change
        // chose.
        connect(&cmbControlLot, &Control::Click, this, &ListForm::cmbControlLot_Click);
        connect(&cmbControlLot, &ComboBox::DropDown, this,
                [this] { events.append(QStringLiteral("dropdown")); });
        connect(&lstLevel, &Control::Click, this,
                [this] { events.append(QStringLiteral("lst=%1").arg(lstLevel.ListIndex())); });
        // ItemClick passes the clicked row; the tag carries its Text, the first column.
        connect(&lstvFound, &ListView::ItemClick, this,
                [this](ListItem *Item) { events.append(QStringLiteral("row=") + Item->Text()); });
    }

    ComboBox cmbControlLot;
    ListBox lstLevel;
    ListView lstvFound;
    ImageList imgListDummy;
    // Filled only by the handlers; a test clears it when it wants to ignore events raised during
    // setup.
    QStringList events;

private:
    void cmbControlLot_Click()
    {
        events.append(QStringLiteral("cmb=%1").arg(cmbControlLot.ListIndex()));
    }
};

// Gives every test a new ListForm that is already shown and active.
class ListControlsTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new ListForm;
        ShowActive(*form);
    }

    // QPointer reads null if the form object is destroyed elsewhere, instead of dangling.
    QPointer<ListForm> form;
};

TEST_F(ListControlsTest, SortedComboKeepsItemDataWithItsItemWhereverItGoes)
{
    ComboBox &combo = form->cmbControlLot;
    combo.setSorted(true);
    const struct
    {
        const char *lot;
        qint32 controlsId;
    } lots[] = {{"Lot C", 30}, {"lot a", 10}, {"Lot B", 20}, {"LOT A", 11}};
    for (const auto &lot : lots) {
        combo.AddItem(QString::fromLatin1(lot.lot));
        // With sorting on, NewIndex is the position where the item landed, not the end. For
        // example, "lot a" goes to 0 ahead of "Lot C", so its data must be set at 0.
        combo.setItemData(combo.NewIndex(), lot.controlsId);
    }
    // Each ItemData value moves with its item, so index 0 holds 10 and index 1 holds 11.
    const QStringList order = {"lot a", "LOT A", "Lot B", "Lot C"};
    const QList<qint32> data = {10, 11, 20, 30};
    ASSERT_EQ(combo.ListCount(), 4);
    for (qint32 i = 0; i < combo.ListCount(); ++i) {
        EXPECT_EQ(combo.List(i), order[i]);
        EXPECT_EQ(combo.ItemData(i), data[i]);
    }
    EXPECT_EQ(combo.ListIndex(), -1) << "adding items chooses none";
    EXPECT_TRUE(form->events.isEmpty());
    // Reading past the end differs by property: List returns an empty string, while ItemData
    // throws.
    EXPECT_EQ(combo.List(4), QString()) << "beyond the list reads empty";
    EXPECT_THROW(combo.ItemData(4), ComError);
}

TEST_F(ListControlsTest, SettingListIndexRunsClickAndAnOperatorChoiceToo)
{
    ComboBox &combo = form->cmbControlLot;
    for (const char *lot : {"A", "B", "C"})
        combo.AddItem(QString::fromLatin1(lot));
    // A choice made by the program runs Click just as an operator choice does (cmb=1).
    combo.setListIndex(1);
    EXPECT_EQ(combo.Text(), QStringLiteral("B"));
    // setText matches an item ignoring case, so "c" picks "C" at index 2 and runs Click.
    combo.setText(QStringLiteral("c"));
    EXPECT_EQ(combo.ListIndex(), 2);
    // With no matching item, or an index past the end, the call throws; the final events list
    // shows that neither failure ran Click.
    EXPECT_THROW(combo.setText(QStringLiteral("D")), ComError);
    EXPECT_THROW(combo.setListIndex(3), ComError);

    auto *widget = qobject_cast<QComboBox *>(WidgetOf(combo));
    // Opening the popup raises DropDown. Up from the current item C moves to B, and Return commits
    // it, giving Click with index 1.
    widget->showPopup();
    QTest::keyClick(widget->view(), Qt::Key_Up);
    QTest::keyClick(widget->view(), Qt::Key_Return);
    DrainEvents();
    EXPECT_EQ(form->events, (QStringList{"cmb=1", "cmb=2", "dropdown", "cmb=1"}));
}

TEST_F(ListControlsTest, RemovingAndClearingItemsRunNoClick)
{
    ComboBox &combo = form->cmbControlLot;
    combo.AddItem(QStringLiteral("A"));
    combo.AddItem(QStringLiteral("B"));
    // AddItem with an index inserts there, so A2 lands between A and B and NewIndex reports 1.
    combo.AddItem(QStringLiteral("A2"), 1);
    EXPECT_EQ(combo.NewIndex(), 1);
    // Removing A shifts A2 to index 0 and leaves two items, so index 2 is past the end.
    combo.RemoveItem(0);
    EXPECT_EQ(combo.List(0), QStringLiteral("A2"));
    EXPECT_THROW(combo.RemoveItem(2), ComError);
    // An insertion index of 5 is beyond the two items and throws.
    EXPECT_THROW(combo.AddItem(QStringLiteral("X"), 5), ComError);
    combo.Clear();
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.ListIndex(), -1);
    // Neither removal nor Clear runs Click, even though Clear resets ListIndex to -1.
    EXPECT_TRUE(form->events.isEmpty());
}

TEST_F(ListControlsTest, AnEditableComboKeepsTheTypedTextWhileItemsAreAdded)
{
    ComboBox &combo = form->cmbControlLot;
    // vbComboDropdown makes the text editable, so TypeText can enter a value that is in no item.
    combo.setStyle(vbComboDropdown);
    Focus(combo);
    TypeText(combo, QStringLiteral("Lot 7"));
    combo.AddItem(QStringLiteral("Lot 3"));
    combo.AddItem(QStringLiteral("Lot 4"));
    // Adding items must neither overwrite the typed text nor choose an item.
    EXPECT_EQ(combo.Text(), QStringLiteral("Lot 7"));
    EXPECT_EQ(combo.ListIndex(), -1);
    combo.Clear();
    EXPECT_EQ(combo.Text(), QString()) << "Clear empties the text too";
}

TEST_F(ListControlsTest, ListBoxChoiceByTheProgramAndByTheOperatorRunsClick)
{
    ListBox &list = form->lstLevel;
    for (const char *level : {"Level 1", "Level 2", "Level 3"})
        list.AddItem(QString::fromLatin1(level));
    // Item data is set by index right after adding. It is read back after the click to show it
    // stayed with Level 3.
    list.setItemData(2, 3);
    EXPECT_EQ(list.ListIndex(), -1);
    // Setting ListIndex runs Click (lst=0) and marks that item Selected.
    list.setListIndex(0);
    EXPECT_TRUE(list.Selected(0));

    auto *view = qobject_cast<QAbstractItemView *>(WidgetOf(list));
    // visualRect of model row 2 gives the pixel rectangle of the third item; clicking its centre
    // makes an operator choice.
    const QRect third = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    DrainEvents();
    EXPECT_EQ(list.Text(), QStringLiteral("Level 3"));
    EXPECT_EQ(list.ItemData(list.ListIndex()), 3);
    // Clear adds no tag, as the final list with only two entries shows.
    list.Clear();
    EXPECT_EQ(form->events, (QStringList{"lst=0", "lst=2"}));
}

TEST_F(ListControlsTest, SortedListViewOrdersRowsByTheSortKeyEvenAfterAdding)
{
    ListView &view = form->lstvFound;
    // The fourth column has width 0, so it is hidden; it holds a value that is only read back.
    view.ColumnHeaders().Add(QStringLiteral("Kind"), 855);
    view.ColumnHeaders().Add(QStringLiteral("Accession"), 3225);
    view.ColumnHeaders().Add(QStringLiteral("Time"), 2210);
    view.ColumnHeaders().Add(QString(), 0);
    const struct
    {
        const char *kind;
        const char *time;
        const char *key;
    } rows[] = {{"P", "2024-01-02 10:00", "5"}, {"C", "2024-01-03 09:00", "7"}};
    for (const auto &row : rows) {
        ListItem &item = view.ListItems().Add(QString::fromLatin1(row.kind));
        // SubItems counts columns from 0, the row's own Text, so 2 is the Time column and 3 the
        // zero-width one.
        item.setSubItems(2, QString::fromLatin1(row.time));
        item.setSubItems(3, QString::fromLatin1(row.key));
    }
    // SortKey is zero-based like SubItems, so 2 sorts on Time. Descending puts the later time
    // first: key 7 before key 5.
    view.setSortKey(2);
    view.setSortOrder(lvwDescending);
    view.setSorted(true);
    // A row added after Sorted is on is placed by the sort at once. Its Time is empty, which sorts
    // lowest, so descending puts it last.
    ListItem &newEntry = view.ListItems().Add(QStringLiteral("P"));
    newEntry.setSubItems(3, QStringLiteral("0"));

    // ListItems is one-based: Item(1) is the first row, unlike the zero-based model rows.
    ASSERT_EQ(view.ListItems().Count(), 3);
    EXPECT_EQ(view.ListItems().Item(1).SubItems(3), QStringLiteral("7"));
    EXPECT_EQ(view.ListItems().Item(2).SubItems(3), QStringLiteral("5"));
    EXPECT_EQ(view.ListItems().Item(3).SubItems(3), QStringLiteral("0"));
    EXPECT_EQ(newEntry.Index(), 3) << "the empty time sorts last";
    // Sub-item 4 and item 4 are one past the last column and the last row, so both throw.
    EXPECT_THROW(newEntry.SubItems(4), ComError);
    EXPECT_THROW(view.ListItems().Item(4), ComError);
}

TEST_F(ListControlsTest, ListViewSelectionByTheProgramRunsNoItemClickButAClickDoes)
{
    ListView &view = form->lstvFound;
    view.ColumnHeaders().Add(QStringLiteral("Cup"));
    view.ColumnHeaders().Add(QStringLiteral("Key"), 0);
    // The second argument of Add is the row's key.
    ListItem &first = view.ListItems().Add(QStringLiteral("12"), QStringLiteral("A12"));
    view.ListItems().Add(QStringLiteral("13"), QStringLiteral("A13"));
    // Keys are unique ignoring case, so "a12" collides with "A12".
    EXPECT_THROW(view.ListItems().Add(QStringLiteral("14"), QStringLiteral("a12")), ComError);

    // Selecting a row in code raises no ItemClick.
    first.setSelected(true);
    EXPECT_EQ(view.SelectedItem(), &first);
    EXPECT_TRUE(form->events.isEmpty());

    auto *grid = qobject_cast<ListGrid *>(WidgetOf(view));
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    DrainEvents();
    // The operator's click moves the selection and raises ItemClick once, with the clicked row.
    EXPECT_EQ(view.SelectedItem(), &view.ListItems().Item(QStringLiteral("A13")));
    EXPECT_EQ(form->events, QStringList{"row=13"});

    // Clearing the items leaves no selected item.
    view.ListItems().Clear();
    EXPECT_EQ(view.SelectedItem(), nullptr);
    EXPECT_EQ(view.ListItems().Count(), 0);
}

TEST_F(ListControlsTest, AMultiSelectListLeavesTheSelectingToTheProgram)
{
    ListView &view = form->lstvFound;
    view.setMultiSelect(true);
    view.ColumnHeaders().Add(QStringLiteral("Cup"));
    for (const char *cup : {"11", "12", "13", "14"})
        view.ListItems().Add(QString::fromLatin1(cup));
    ListItemCollection &rows = view.ListItems();
    rows.Item(1).setSelected(true);
    // SelectItems sets Selected on all the listed rows in one call. Together with the single
    // setSelected, three rows are selected.
    view.SelectItems({&rows.Item(3), &rows.Item(4)}, true);
    // Walks rows 1 to Count and collects the Text of the selected ones, in row order.
    const auto selected = [&] {
        QStringList cups;
        for (qint32 index = 1; index <= rows.Count(); ++index) {
            if (rows.Item(index).Selected())
                cups.append(rows.Item(index).Text());
        }
        return cups;
    };
    EXPECT_EQ(selected(), (QStringList{"11", "13", "14"}));

    // A click reports its row and changes no selection; the keyboard reports nothing.
    auto *grid = qobject_cast<ListGrid *>(WidgetOf(view));
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    DrainEvents();
    EXPECT_EQ(form->events, QStringList{"row=12"});
    EXPECT_EQ(selected(), (QStringList{"11", "13", "14"}));
    // The Down key raises nothing: events still holds only the click's tag.
    QTest::keyClick(grid, Qt::Key_Down);
    DrainEvents();
    EXPECT_EQ(form->events.size(), 1);

    // Deselecting rows 1 and 4 leaves only 13, and the first visible row is still row 1.
    view.SelectItems({&rows.Item(1), &rows.Item(4)}, false);
    EXPECT_EQ(selected(), QStringList{"13"});
    EXPECT_EQ(view.GetFirstVisible(), &rows.Item(1));
}

ListGrid *GridOf(ListView &view)
{
    // The list view's widget is cast to ListGrid; qobject_cast gives null for a widget of another
    // type.
    return qobject_cast<ListGrid *>(WidgetOf(view));
}

// One cell as the list view paints it.
QImage CellImage(ListView &view, int row, int column)
{
    // Runs pending layout and repaint before the grab; without this, the image could show the cell
    // as it was before the last change.
    DrainEvents();
    ListGrid *grid = GridOf(view);
    // row and column are zero-based model indexes, unlike the one-based ListItems.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    return grid->viewport()->grab(cell).toImage();
}

// True if any pixel equals the colour exactly in its RGB, ignoring alpha. Antialiased edges blend
// with the background and do not match, which is why the colour tests use large, bold fonts.
bool Shows(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == color.rgb())
                return true;
        }
    }
    return false;
}

// The first pixel column with a dark pixel: where the text starts.
std::optional<int> TextStart(const QImage &image)
{
    // Scans column by column from the left, so the first x that holds any pixel with lightness
    // below 100 is returned. Returns nullopt for a cell with no dark pixel.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y).lightness() < 100)
                return x;
        }
    }
    return std::nullopt;
}

TEST_F(ListControlsTest, ListViewRowAndCellColoursAreReadBackAndPainted)
{
    ListView &view = form->lstvFound;
    // Large, bold strokes give some glyph pixels the exact text colour rather than a blend, which
    // Shows needs.
    view.Font().setSize(14);
    view.Font().setBold(true);
    for (const char *heading : {"Cup", "Kind", "Accession", "Name"})
        view.ColumnHeaders().Add(QString::fromLatin1(heading), 1400);
    ListItem &row = view.ListItems().Add(QStringLiteral("MMM"));
    for (qint16 index = 1; index <= 3; ++index)
        row.setSubItems(index, QStringLiteral("MMM"));

    // Column 0 is the row's own colour, the others its cells'; none set takes the list's.
    const struct
    {
        qint16 column;
        std::optional<OleColor> color;
    } cells[] = {{0, vbRed}, {1, vbGrayText}, {2, RGB(0, 128, 0)}, {3, std::nullopt}};
    for (const auto &cell : cells) {
        // Column 0 takes the row's ForeColor, and the other columns take SubItemForeColor. Column
        // 3 is left without its own colour.
        if (cell.color && cell.column == 0)
            row.setForeColor(*cell.color);
        else if (cell.color)
            row.setSubItemForeColor(cell.column, *cell.color);
    }
    const auto colorOf = [&](qint16 column) {
        return column == 0 ? row.ForeColor() : row.SubItemForeColor(column);
    };
    // Checked under two list colours: a cell without its own colour must follow the list's
    // ForeColor, both as read and as painted, while the set cells keep theirs.
    for (const OleColor listColor : {vbWindowText, vbBlue}) {
        view.setForeColor(listColor);
        for (const auto &cell : cells) {
            SCOPED_TRACE(testing::Message()
                         << "column " << cell.column << ", list colour " << std::hex << listColor);
            // For example, with list colour vbBlue, column 3 expects vbBlue and column 1 still
            // expects vbGrayText.
            const OleColor expected = cell.color.value_or(listColor);
            EXPECT_EQ(colorOf(cell.column), expected);
            EXPECT_TRUE(Shows(CellImage(view, 0, cell.column), ToQColor(expected)));
        }
    }

    // Sub-item colours are valid here only for columns 1 to 3. Index 0 is the row itself, and 4 is
    // past the last of four columns, so setting or getting either raises InvalidPropertyValue.
    for (const qint16 index : {0, 4}) {
        EXPECT_EQ(ErrorNumberOf([&] { row.setSubItemForeColor(index, vbRed); }),
                  VbError::InvalidPropertyValue);
        EXPECT_EQ(ErrorNumberOf([&] { row.SubItemForeColor(index); }),
                  VbError::InvalidPropertyValue);
    }
}

TEST_F(ListControlsTest, ColumnAlignmentPlacesTheTextsOfEveryRowButTheFirstColumnStaysLeft)
{
    ListView &view = form->lstvFound;
    // The first column asks for right alignment, yet its text is expected to stay at the left.
    view.ColumnHeaders().Add(QStringLiteral("Cup"), 1500, lvwColumnRight);
    ColumnHeader &dilution = view.ColumnHeaders().Add(QStringLiteral("Dilution"), 1500);
    view.ListItems().Add(QStringLiteral("1")).setSubItems(1, QStringLiteral("5"));
    // Both columns are 1500 wide, so column 1's pixel width serves as the yardstick for both.
    const int width = GridOf(view)->columnWidth(1);
    const auto start = [&](int column) {
        return TextStart(CellImage(view, 0, column));
    };

    // value_or(width) makes a cell with no dark pixel fail the less-than check instead of passing
    // it.
    EXPECT_LT(start(0).value_or(width), width / 4);
    EXPECT_LT(start(1).value_or(width), width / 4);
    dilution.setAlignment(lvwColumnRight);
    // Right-aligned text must start in the last quarter; value_or(0) makes a cell with no text
    // fail.
    EXPECT_GT(start(1).value_or(0), width * 3 / 4);
    view.ListItems().Add(QStringLiteral("2")).setSubItems(1, QStringLiteral("7"));
    // A row added after the alignment change takes it too.
    EXPECT_GT(TextStart(CellImage(view, 1, 1)).value_or(0), width * 3 / 4) << "a row added later";
    dilution.setAlignment(lvwColumnCenter);
    // Centred short text starts between a quarter and three quarters of the width.
    EXPECT_GT(start(1).value_or(0), width / 4);
    EXPECT_LT(start(1).value_or(width), width * 3 / 4);
}

TEST_F(ListControlsTest, SmallIconsGiveTheRowsTheirHeightWithoutMovingTheText)
{
    // As the worklist display's image list: one picture 1 pixel wide and 40 high.
    QImage dummy(1, 40, QImage::Format_RGB32);
    // Pure green, so icon pixels can be found by exact colour and not confused with text.
    dummy.fill(QColor(0, 255, 0));
    const QString file = tempPath(QStringLiteral("dummy.png"));
    ASSERT_TRUE(dummy.save(file));
    form->imgListDummy.Add(QStringLiteral("Dummy"), file);

    ListView &view = form->lstvFound;
    view.ColumnHeaders().Add(QStringLiteral("Cup"), 1200);
    view.ColumnHeaders().Add(QStringLiteral("Kind"), 1000);
    ListItem &plain = view.ListItems().Add(QStringLiteral("007"));
    // Until the list has an image list, any icon key fails with ElementNotFound.
    EXPECT_EQ(ErrorNumberOf([&] { plain.setSmallIcon(QStringLiteral("Dummy")); }),
              VbError::ElementNotFound)
        << "no image list yet";
    ListGrid *grid = GridOf(view);
    // The row height with text alone must be below 40, so growth to the icon's height can be seen.
    const int textHeight = grid->visualRect(grid->model()->index(0, 0)).height();
    ASSERT_LT(textHeight, 40);

    view.setSmallIcons(&form->imgListDummy);
    ListItem &iconRow = view.ListItems().Add(QStringLiteral("007"));
    // The key is added as "Dummy" and looked up as "dummy", so the lookup matches keys ignoring
    // case.
    iconRow.setSmallIcon(QStringLiteral("dummy"));
    iconRow.setSubItems(1, QStringLiteral("P"));
    // SmallIcon reads back the key as it was given.
    EXPECT_EQ(iconRow.SmallIcon(), QStringLiteral("dummy"));
    EXPECT_EQ(ErrorNumberOf([&] { iconRow.setSmallIcon(QStringLiteral("Up")); }),
              VbError::ElementNotFound);
    DrainEvents();

    // Once an image list is attached, every row takes the icon's height, even the row without an
    // icon.
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(grid->visualRect(grid->model()->index(index, 0)).height(), 40) << index;
    const QImage withIcon = CellImage(view, 1, 0);
    const QImage without = CellImage(view, 0, 0);
    // The point x 0, y 20 lies inside the 1 by 40 icon at the cell's left edge.
    EXPECT_EQ(withIcon.pixelColor(0, 20), QColor(0, 255, 0)) << "the icon stands in front";
    EXPECT_FALSE(Shows(without, QColor(0, 255, 0)));
    const std::optional<int> shifted = TextStart(withIcon);
    const std::optional<int> unshifted = TextStart(without);
    ASSERT_TRUE(shifted && unshifted);
    // The icon may push the text right by at most one pixel, its width, and never to the left.
    EXPECT_LE(*shifted - *unshifted, 1);
    EXPECT_GE(*shifted - *unshifted, 0);
}

// A wrapping list shows a long text whole in its own column, the row growing to hold its
// lines, and wraps it anew when the column narrows; short rows keep one line.
TEST_F(ListControlsTest, AWrappingListGrowsARowToShowItsLongTextWhole)
{
    ListView &view = form->lstvFound;
    view.ColumnHeaders().Add(QStringLiteral("Number"), 1200);
    view.ColumnHeaders().Add(QStringLiteral("Message"), 3000);
    view.setWordWrap(true);
    const QString message = QStringLiteral("The link to the laboratory host was lost while a "
                                           "result was on its way; it is sent again later.");
    view.ListItems().Add(QStringLiteral("1")).setSubItems(1, QStringLiteral("Short"));
    view.ListItems().Add(QStringLiteral("2")).setSubItems(1, message);
    DrainEvents();
    ListGrid *grid = GridOf(view);
    const auto height = [grid](int row) {
        return grid->visualRect(grid->model()->index(row, 1)).height();
    };
    // Row 0 holds one line. The long message must take at least three lines, so its row is at
    // least two line heights taller.
    const int oneLine = height(0);
    const int lineHeight = QFontMetrics(grid->font()).height();
    EXPECT_GE(height(1), oneLine + 2 * lineHeight) << "at least three lines";
    const int wide = height(1);
    // Headers are one-based, so Item(2) is the Message column; narrowing it from 3000 to 1500 must
    // wrap onto more lines.
    view.ColumnHeaders().Item(2).setWidth(1500);
    DrainEvents();
    EXPECT_GT(height(1), wide) << "a narrower column wraps onto more lines";
    EXPECT_EQ(height(0), oneLine);
}

TEST_F(ListControlsTest, ColumnsSizedToContentShowEveryHeaderAndCellWhole)
{
    ListView &view = form->lstvFound;
    view.Font().setSize(12);
    const struct
    {
        const char *header;
        // The width is given to Add in the same units that Width reads back; 0 hides the column.
        double width;
        const char *cell;
    } columns[] = {{"Patient identification", 300, "P"},
                   {"Kind", 300, "Patient with a long name"},
                   {"Time", 4000, "14 Dec 2026 18:45"},
                   {"Key", 0, "a hidden key that stays hidden"}};
    for (const auto &column : columns)
        view.ColumnHeaders().Add(QString::fromLatin1(column.header), column.width);
    for (int copy = 0; copy < 2; ++copy) {
        ListItem &row = view.ListItems().Add(QString::fromLatin1(columns[0].cell));
        for (qint16 index = 1; index < qint16(std::size(columns)); ++index)
            row.setSubItems(index, QString::fromLatin1(columns[index].cell));
    }
    view.ListItems().Item(2).setSubItems(2, QStringLiteral("1 Jan 2027 00:00"));

    // Each visible column must end up wide enough for both its header and its cells; the
    // zero-width column stays hidden.
    view.SizeColumnsToContent();
    DrainEvents();
    ListGrid *grid = GridOf(view);
    const QFontMetrics metrics(grid->font());
    // The cell text must fit after the style's focus-frame horizontal margin, plus one pixel, is
    // taken off each side.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid);
    for (qint16 index = 0; index < qint16(std::size(columns)); ++index) {
        SCOPED_TRACE(columns[index].header);
        // Headers are one-based, grid columns zero-based, hence index + 1.
        const ColumnHeader &header = view.ColumnHeaders().Item(index + 1);
        const int width = grid->columnWidth(index);
        // Width reads the width actually shown after sizing, converted back to twips.
        EXPECT_EQ(header.Width(), PixelsToTwips(width)) << "Width reads what is shown";
        if (columns[index].width == 0) {
            EXPECT_EQ(width, 0);
            continue;
        }
        EXPECT_GE(width, metrics.horizontalAdvance(header.Text()));
        EXPECT_GE(width - 2 * (margin + 1),
                  metrics.horizontalAdvance(QString::fromLatin1(columns[index].cell)));
    }
    // Sizing can also narrow a column: the Time column, added 4000 wide, ends up narrower.
    EXPECT_LT(grid->columnWidth(2), TwipsToPixels(4000)) << "a wide column narrows to its texts";
}

TEST_F(ListControlsTest, ListViewKeysStayUniqueIgnoringCaseThroughRemoveAndClear)
{
    ListItemCollection &rows = form->lstvFound.ListItems();
    form->lstvFound.ColumnHeaders().Add(QStringLiteral("Cup"));
    for (const char *key : {"K1", "k2", "K3"})
        rows.Add(QString::fromLatin1(key), QString::fromLatin1(key));
    // Rows without a key never conflict with one another.
    rows.Add(QStringLiteral("no key"));
    rows.Add(QStringLiteral("no key either"));

    const auto addError = [&](const char *key) {
        return ErrorNumberOf([&] { rows.Add(QStringLiteral("x"), QString::fromLatin1(key)); });
    };
    EXPECT_EQ(addError("k1"), VbError::KeyNotUnique);
    EXPECT_EQ(addError("K2"), VbError::KeyNotUnique);
    // A refused Add throws before any row is added.
    EXPECT_EQ(rows.Count(), 5) << "a refused row is not added";

    // Item finds a key in any case: "k3" finds the row added as "K3".
    rows.Remove(rows.Item(QStringLiteral("k3")).Index());
    EXPECT_EQ(addError("K1"), VbError::KeyNotUnique) << "removing another row frees no key";
    // Once that row is gone, "K3" can be added again, and "k3" then finds the new row whose text
    // is x.
    EXPECT_EQ(addError("K3"), 0) << "removing the row frees its key";
    EXPECT_EQ(rows.Item(QStringLiteral("k3")).Text(), QStringLiteral("x"));
    // An empty key does not look up keyless rows: Item throws ElementNotFound, and Find returns
    // null.
    EXPECT_EQ(ErrorNumberOf([&] { rows.Item(QString()); }), VbError::ElementNotFound);

    rows.Remove(rows.Item(QStringLiteral("K1")).Index());
    EXPECT_EQ(ErrorNumberOf([&] { rows.Item(QStringLiteral("K1")); }), VbError::ElementNotFound);
    // Find returns null where Item throws.
    EXPECT_EQ(rows.Find(QStringLiteral("K1")), nullptr) << "a key no row has any more";
    EXPECT_EQ(rows.Find(QString()), nullptr);
    EXPECT_EQ(rows.Item(QStringLiteral("K2")).Text(), QStringLiteral("k2"));
    EXPECT_EQ(rows.Find(QStringLiteral("K2")), &rows.Item(QStringLiteral("k2")));

    // Clear frees every key at once.
    rows.Clear();
    for (const char *key : {"K1", "K2", "K3"})
        EXPECT_EQ(addError(key), 0) << key;
}

TEST_F(ListControlsTest, SortedListViewIgnoresCaseAndKeepsIndexAndItemInStep)
{
    ListView &view = form->lstvFound;
    view.ColumnHeaders().Add(QStringLiteral("Cup"));
    view.ColumnHeaders().Add(QStringLiteral("Name"));
    const char *const names[] = {"delta", "Bravo", "alpha", "Charlie", "echo", "ALPHA2"};
    for (const char *name : names) {
        // Empty Text, with the name used as both the key and column 1, so the sort and the key
        // lookups both follow the name.
        ListItem &row = view.ListItems().Add(QString(), QString::fromLatin1(name));
        row.setSubItems(1, QString::fromLatin1(name));
    }
    view.setSortKey(1);
    view.setSorted(true);

    // Also checks, after each sort, that every row's Index and its key lookup match its position.
    const auto order = [&] {
        QStringList shown;
        for (qint32 index = 1; index <= view.ListItems().Count(); ++index) {
            ListItem &row = view.ListItems().Item(index);
            EXPECT_EQ(row.Index(), index) << row.SubItems(1).toStdString();
            EXPECT_EQ(&view.ListItems().Item(row.Key()), &row);
            shown << row.SubItems(1);
        }
        return shown.join(QLatin1Char(' '));
    };
    // Case is ignored: "alpha" sorts before "ALPHA2" because it is a prefix of it.
    EXPECT_EQ(order(), QStringLiteral("alpha ALPHA2 Bravo Charlie delta echo"));
    view.setSortOrder(lvwDescending);
    EXPECT_EQ(order(), QStringLiteral("echo delta Charlie Bravo ALPHA2 alpha"));
    // The lookup "charlie" finds the row keyed "Charlie". The new row, Foxtrot, is placed by the
    // current descending sort at the top.
    view.ListItems().Remove(view.ListItems().Item(QStringLiteral("charlie")).Index());
    view.ListItems()
        .Add(QString(), QStringLiteral("foxtrot"))
        .setSubItems(1, QStringLiteral("Foxtrot"));
    EXPECT_EQ(order(), QStringLiteral("Foxtrot echo delta Bravo ALPHA2 alpha"));
}

// Texts that agree in their first units and part further on, one the start of another, equal
// apart from case, with units that are zero or above 0x7FFF, and repeated: the list orders them
// as the folded texts compare, equal ones in the order they were added.
TEST_F(ListControlsTest, SortedListViewOrdersTextsAsTheirFoldedTextsCompareWhereverTheyDiffer)
{
    ListView &view = form->lstvFound;
    view.ColumnHeaders().Add(QStringLiteral("Text"));
    const QString texts[] = {
        QStringLiteral("Name 12345, Given"),
        QStringLiteral("Name 12345, Given2"),
        QStringLiteral("name 12345, given"),
        QStringLiteral("Name 12345, Gives"),
        QStringLiteral("Name 12345,"),
        QStringLiteral("Name 1234"),
        QStringLiteral("Name 12345, "),
        QStringLiteral("Name 12345,!"),
        QStringLiteral("ACC-10"),
        QStringLiteral("ACC-1"),
        QStringLiteral("ACC-100000"),
        QStringLiteral("ACC-2"),
        QString(),
        QStringLiteral("a"),
        QStringLiteral("A"),
        QStringLiteral("a") + QChar(0),
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
        QStringLiteral("abcdefghijkl") + QChar(0) + QStringLiteral("z"),
        QStringLiteral("abcdefghijkl"),
        QString(QChar(0xFFFD)),
        QString(QChar(0x8000)) + QStringLiteral("x"),
        QStringLiteral("\U0001F600 smile"),
        QStringLiteral("\u00FCber"),
        QStringLiteral("Zulu"),
        QStringLiteral("001"),
        QStringLiteral("010"),
        QStringLiteral("10"),
        QStringLiteral("9"),
    };
    struct Row
    {
        QString text;
        QString tag;
    };
    std::vector<Row> rows;
    for (qsizetype index = 0; index < qsizetype(std::size(texts)); ++index) {
        // Added in reverse order, so the list's input order differs from the array's. Each tag
        // holds its add position, which tells equal texts apart.
        const QString &text = texts[std::size(texts) - 1 - index];
        rows.push_back({text, QString::number(index)});
        ListItem &row = view.ListItems().Add(text);
        row.setTag(rows.back().tag);
    }
    view.setSorted(true);

    for (const qint16 order : {lvwAscending, lvwDescending}) {
        SCOPED_TRACE(order);
        view.setSortOrder(order);
        std::vector<Row> expected = rows;
        // Expected order: a stable sort on the case-folded QStrings, compared by UTF-16 units.
        // Equal texts keep their add order even when descending, rather than being reversed.
        std::stable_sort(expected.begin(), expected.end(), [order](const Row &a, const Row &b) {
            return order == lvwAscending ? a.text.toCaseFolded() < b.text.toCaseFolded()
                                         : b.text.toCaseFolded() < a.text.toCaseFolded();
        });
        ASSERT_EQ(view.ListItems().Count(), qint32(expected.size()));
        for (qint32 index = 1; index <= view.ListItems().Count(); ++index) {
            const ListItem &row = view.ListItems().Item(index);
            EXPECT_EQ(row.Text(), expected[size_t(index - 1)].text) << index;
            // Tags tell which of two equal texts is in which place.
            EXPECT_EQ(row.Tag(), expected[size_t(index - 1)].tag) << index;
        }
    }
}

TEST_F(ListControlsTest, ArrangedRowsComeInTheKeysOrderWithTheirCellsAndNoneSelected)
{
    ListView &view = form->lstvFound;
    view.ColumnHeaders().Add(QStringLiteral("Cup"));
    view.ColumnHeaders().Add(QStringLiteral("Name"));
    for (const char *name : {"a", "b", "c", "d", "e"}) {
        ListItem &row = view.ListItems().Add(QString::fromLatin1(name), QString::fromLatin1(name));
        row.setSubItems(1, QStringLiteral("cell ") + QLatin1String(name));
    }
    view.ListItems().Add(QStringLiteral("no key"));
    // Item(2) is row b; it is selected so the test can see Arrange drop the selection.
    view.ListItems().Item(2).setSelected(true);
    ASSERT_NE(view.SelectedItem(), nullptr);
    form->events.clear();

    // Keys ignore case; a key named twice or one no row has changes nothing.
    view.ListItems().Arrange({QStringLiteral("D"), QStringLiteral("b"), QStringLiteral("zz"),
                              QStringLiteral("d"), QStringLiteral("a")});
    // Expected "d b a c e no key": the named keys come first in the order given, ignoring case,
    // the repeated "d" and the unknown "zz". The other rows follow in their previous order.
    QStringList shown;
    for (qint32 index = 1; index <= view.ListItems().Count(); ++index) {
        ListItem &row = view.ListItems().Item(index);
        EXPECT_EQ(row.Index(), index);
        // The keyless row cannot be looked up, so only rows with a key are checked.
        if (!row.Key().isEmpty()) {
            EXPECT_EQ(&view.ListItems().Item(row.Key()), &row);
            EXPECT_EQ(row.SubItems(1), QStringLiteral("cell ") + row.Text());
        }
        shown << row.Text();
    }
    EXPECT_EQ(shown.join(QLatin1Char(' ')), QStringLiteral("d b a c e no key"));
    EXPECT_EQ(view.SelectedItem(), nullptr) << "as after a Clear and a fill";
    EXPECT_TRUE(form->events.isEmpty()) << "no ItemClick: " << qPrintable(form->events.join(' '));
}

} // namespace
