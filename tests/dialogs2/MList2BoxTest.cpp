/*
 * Exercises MList2Box on a small form that holds one list. It checks where lines go and what they
 * carry, how the selection moves, line colours and horizontal scrolling. SetUp builds a fresh
 * ListForm for each test. The fixture reads the lines back through ListCount and List, and it
 * reaches the Qt item view through WidgetOf to check what is actually shown. Errors the control
 * raises are caught with ErrorNumberOf and compared as plain numbers.
 */
#include "platform/controls/MList2Box.h"
#include "components/ComError.h"
#include "controls/ControlsTestHelpers.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPointer>
#include <QScrollBar>

namespace {

class ListForm : public Form
{
public:
    ListForm() : Form(QStringLiteral("frmList")), lstLines(this, QStringLiteral("lstLines"))
    {
        setWidth(6000);
        setHeight(4000);
        lstLines.Move(0, 0, 4500, 3000);
    }

    MList2Box lstLines;
};

class MList2BoxTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        // form is a QPointer, so it becomes null if the form is destroyed elsewhere.
        form = new ListForm;
    }

    MList2Box &list() { return form->lstLines; }

    QStringList lines()
    {
        QStringList texts;
        // The lines are read through the control's own accessors, so the comparison covers what
        // List returns rather than what the widget holds.
        for (qint32 i = 0; i < list().ListCount(); ++i)
            texts.append(list().List(i));
        return texts;
    }

    // qobject_cast yields null when the widget is not a QAbstractItemView, and the tests
    // dereference the result without checking.
    QAbstractItemView *view() { return qobject_cast<QAbstractItemView *>(WidgetOf(list())); }

    QPointer<ListForm> form;
};

TEST_F(MList2BoxTest, LinesGoWhereTheyAreInsertedAndKeepTheirDatum)
{
    list().AddItem(QStringLiteral("b"));
    list().setItemData(0, 2);
    // Inserting at 0 pushes "b" and its datum 2 down to index 1. Inserting "c" at 2, one past the
    // end, is accepted as an append. The result is a, b, c with data 1, 2, 3.
    list().AddItem(QStringLiteral("a"), 0);
    list().setItemData(0, 1);
    list().AddItem(QStringLiteral("c"), 2);
    list().setItemData(2, 3);
    EXPECT_EQ(lines(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list().ItemData(0), 1);
    EXPECT_EQ(list().ItemData(1), 2);
    EXPECT_EQ(list().ItemData(2), 3);

    // Removing index 1 moves "c" down to index 1, and its datum 3 moves with it.
    list().RemoveItem(1);
    EXPECT_EQ(lines(), QStringList({"a", "c"}));
    EXPECT_EQ(list().ItemData(1), 3);
    list().Clear();
    EXPECT_EQ(list().ListCount(), 0);
}

TEST_F(MList2BoxTest, PositionsOutsideTheListAreRefusedAndChangeNothing)
{
    list().AddItem(QStringLiteral("only"));
    // With one line, 2 is beyond the one-past-end position that insertion accepts, so it is
    // refused, and so is -1. The item setters and setListIndex refuse with their own numbers, and
    // the single line stays untouched.
    EXPECT_EQ(ErrorNumberOf([&] { list().AddItem(QStringLiteral("x"), 2); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { list().AddItem(QStringLiteral("x"), -1); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { list().RemoveItem(1); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { list().setItemData(1, 9); }), 381);
    EXPECT_EQ(ErrorNumberOf([&] { list().setItemForeColor(-1, vbRed); }), 381);
    EXPECT_EQ(ErrorNumberOf([&] { list().setListIndex(1); }), 380);
    EXPECT_EQ(lines(), QStringList({"only"}));
    // Reading past the end returns an empty string rather than raising.
    EXPECT_EQ(list().List(1), QString());
}

TEST_F(MList2BoxTest, TheSelectedLineFollowsInsertionsAboveItAndGoesWithClear)
{
    EXPECT_EQ(list().ListIndex(), -1);
    EXPECT_EQ(list().Text(), QString());
    list().AddItem(QStringLiteral("first"));
    list().AddItem(QStringLiteral("second"));
    list().setListIndex(1);
    EXPECT_EQ(list().Text(), QStringLiteral("second"));

    // Inserting above the selected line moves the selection from 1 to 2, so Text still reads
    // "second".
    list().AddItem(QStringLiteral("new"), 0);
    EXPECT_EQ(list().ListIndex(), 2);
    EXPECT_EQ(list().Text(), QStringLiteral("second"));

    list().setListIndex(-1);
    EXPECT_EQ(list().ListIndex(), -1);
    list().setListIndex(0);
    // Clear resets a live selection to -1 as well as emptying the list.
    list().Clear();
    EXPECT_EQ(list().ListIndex(), -1);
}

TEST_F(MList2BoxTest, ALineWithoutAColourOfItsOwnTakesTheListsTextColour)
{
    list().AddItem(QStringLiteral("plain"));
    list().AddItem(QStringLiteral("red"));
    list().setItemForeColor(1, vbRed);
    list().setForeColor(vbBlue);

    EXPECT_EQ(list().ItemForeColor(0), vbBlue);
    EXPECT_EQ(list().ItemForeColor(1), vbRed);
    const QModelIndex red = view()->model()->index(1, 0);
    // The test expects vbRed to appear in the model as a brush of QColor(Qt::red).
    EXPECT_EQ(red.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(view()->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(view()->palette().color(QPalette::Text), QColor(Qt::blue));
}

TEST_F(MList2BoxTest, TheHorizontalExtentSetsTheScrollWidthInCharacters)
{
    // The form is shown so the viewport has a real width. DrainEvents lets layout finish before
    // the scroll bar is read.
    form->Show();
    list().AddItem(QStringLiteral("short"));
    ControlsTest::DrainEvents();
    QScrollBar *scroll = view()->horizontalScrollBar();
    EXPECT_EQ(scroll->maximum(), 0);

    const int averageChar = QFontMetrics(view()->font()).averageCharWidth();
    const int viewport = view()->viewport()->width();
    // The extent is twice the viewport width in average characters. For example, a 300 px viewport
    // with 6 px characters gives 100. The content is then 600 px wide, so the maximum is about
    // 300, within one character because of the integer division.
    const qint32 extent = 2 * viewport / averageChar;
    list().setHorizontalExtent(extent);
    ControlsTest::DrainEvents();
    EXPECT_EQ(list().HorizontalExtent(), extent);
    EXPECT_NEAR(scroll->maximum(), extent * averageChar - viewport, averageChar);

    // An extent of 0 removes the scroll range again.
    list().setHorizontalExtent(0);
    ControlsTest::DrainEvents();
    EXPECT_EQ(scroll->maximum(), 0);
}

} // namespace
