#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QTreeWidget>

using namespace ControlsTest;

namespace {

class ListForm : public Form
{
public:
    ListForm()
        : Form(QStringLiteral("frmLists")), cmbControlLot(this, QStringLiteral("cmbControlLot")),
          lstLevel(this, QStringLiteral("lstLevel")), lstvFound(this, QStringLiteral("lstvFound"))
    {
        cmbControlLot.setStyle(vbComboDropdownList);
        lstLevel.Move(0, 600, 2000, 1500);
        lstvFound.Move(0, 2400, 6000, 3000);
        connect(&cmbControlLot, &Control::Click, this, &ListForm::cmbControlLot_Click);
        connect(&cmbControlLot, &ComboBox::DropDown, this,
                [this] { events.append(QStringLiteral("dropdown")); });
        connect(&lstLevel, &Control::Click, this,
                [this] { events.append(QStringLiteral("lst=%1").arg(lstLevel.ListIndex())); });
        connect(&lstvFound, &ListView::ItemClick, this,
                [this](ListItem *Item) { events.append(QStringLiteral("row=") + Item->Text()); });
    }

    ComboBox cmbControlLot;
    ListBox lstLevel;
    ListView lstvFound;
    QStringList events;

private:
    void cmbControlLot_Click()
    {
        events.append(QStringLiteral("cmb=%1").arg(cmbControlLot.ListIndex()));
    }
};

class ListControlsTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new ListForm;
        ShowActive(*form);
    }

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
        combo.setItemData(combo.NewIndex(), lot.controlsId);
    }
    const QStringList order = {"lot a", "LOT A", "Lot B", "Lot C"};
    const QList<qint32> data = {10, 11, 20, 30};
    ASSERT_EQ(combo.ListCount(), 4);
    for (qint32 i = 0; i < combo.ListCount(); ++i) {
        EXPECT_EQ(combo.List(i), order[i]);
        EXPECT_EQ(combo.ItemData(i), data[i]);
    }
    EXPECT_EQ(combo.ListIndex(), -1) << "adding items chooses none";
    EXPECT_TRUE(form->events.isEmpty());
    EXPECT_EQ(combo.List(4), QString()) << "beyond the list reads empty";
    EXPECT_THROW(combo.ItemData(4), ComError);
}

TEST_F(ListControlsTest, SettingListIndexRunsClickAndAnOperatorChoiceToo)
{
    ComboBox &combo = form->cmbControlLot;
    for (const char *lot : {"A", "B", "C"})
        combo.AddItem(QString::fromLatin1(lot));
    combo.setListIndex(1);
    EXPECT_EQ(combo.Text(), QStringLiteral("B"));
    combo.setText(QStringLiteral("c"));
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_THROW(combo.setText(QStringLiteral("D")), ComError);
    EXPECT_THROW(combo.setListIndex(3), ComError);

    auto *widget = qobject_cast<QComboBox *>(WidgetOf(combo));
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
    combo.AddItem(QStringLiteral("A2"), 1);
    EXPECT_EQ(combo.NewIndex(), 1);
    combo.RemoveItem(0);
    EXPECT_EQ(combo.List(0), QStringLiteral("A2"));
    EXPECT_THROW(combo.RemoveItem(2), ComError);
    EXPECT_THROW(combo.AddItem(QStringLiteral("X"), 5), ComError);
    combo.Clear();
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_TRUE(form->events.isEmpty());
}

TEST_F(ListControlsTest, AnEditableComboKeepsTheTypedTextWhileItemsAreAdded)
{
    ComboBox &combo = form->cmbControlLot;
    combo.setStyle(vbComboDropdown);
    Focus(combo);
    TypeText(combo, QStringLiteral("Lot 7"));
    combo.AddItem(QStringLiteral("Lot 3"));
    combo.AddItem(QStringLiteral("Lot 4"));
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
    list.setItemData(2, 3);
    EXPECT_EQ(list.ListIndex(), -1);
    list.setListIndex(0);
    EXPECT_TRUE(list.Selected(0));

    auto *view = qobject_cast<QAbstractItemView *>(WidgetOf(list));
    const QRect third = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    DrainEvents();
    EXPECT_EQ(list.Text(), QStringLiteral("Level 3"));
    EXPECT_EQ(list.ItemData(list.ListIndex()), 3);
    list.Clear();
    EXPECT_EQ(form->events, (QStringList{"lst=0", "lst=2"}));
}

TEST_F(ListControlsTest, SortedListViewOrdersRowsByTheSortKeyEvenAfterAdding)
{
    ListView &view = form->lstvFound;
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
        item.setSubItems(2, QString::fromLatin1(row.time));
        item.setSubItems(3, QString::fromLatin1(row.key));
    }
    view.setSortKey(2);
    view.setSortOrder(lvwDescending);
    view.setSorted(true);
    ListItem &newEntry = view.ListItems().Add(QStringLiteral("P"));
    newEntry.setSubItems(3, QStringLiteral("0"));

    ASSERT_EQ(view.ListItems().Count(), 3);
    EXPECT_EQ(view.ListItems().Item(1).SubItems(3), QStringLiteral("7"));
    EXPECT_EQ(view.ListItems().Item(2).SubItems(3), QStringLiteral("5"));
    EXPECT_EQ(view.ListItems().Item(3).SubItems(3), QStringLiteral("0"));
    EXPECT_EQ(newEntry.Index(), 3) << "the empty time sorts last";
    EXPECT_THROW(newEntry.SubItems(4), ComError);
    EXPECT_THROW(view.ListItems().Item(4), ComError);
}

TEST_F(ListControlsTest, ListViewSelectionByTheProgramRunsNoItemClickButAClickDoes)
{
    ListView &view = form->lstvFound;
    view.ColumnHeaders().Add(QStringLiteral("Cup"));
    view.ColumnHeaders().Add(QStringLiteral("Key"), 0);
    ListItem &first = view.ListItems().Add(QStringLiteral("12"), QStringLiteral("A12"));
    view.ListItems().Add(QStringLiteral("13"), QStringLiteral("A13"));
    EXPECT_THROW(view.ListItems().Add(QStringLiteral("14"), QStringLiteral("a12")), ComError);

    first.setSelected(true);
    EXPECT_EQ(view.SelectedItem(), &first);
    EXPECT_TRUE(form->events.isEmpty());

    auto *tree = qobject_cast<QTreeWidget *>(WidgetOf(view));
    const QRect second = tree->visualItemRect(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    DrainEvents();
    EXPECT_EQ(view.SelectedItem(), &view.ListItems().Item(QStringLiteral("A13")));
    EXPECT_EQ(form->events, QStringList{"row=13"});

    view.ListItems().Clear();
    EXPECT_EQ(view.SelectedItem(), nullptr);
    EXPECT_EQ(view.ListItems().Count(), 0);
}

} // namespace
