#include "WorklistEntryFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmSearch.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTreeView>

// The lists of the duplicate-cup and found-records panels: the labels above them are their only
// header, and every column is wide enough for its label and for every text in it.

using namespace ControlsTest;

namespace {

class PanelColumnsTest : public WorklistEntryFixture
{
protected:
    void SetUp() override
    {
        WorklistEntryFixture::SetUp();
        SetAutoIncrement(false);
        const qint32 patient = StorePatient(12, QStringLiteral("ACC-0000000000000001"),
                                            QStringLiteral("Featherstonehaugh-Worthington"),
                                            QStringLiteral("Maximiliane"));
        SetCreated(patient, QStringLiteral("2026-12-14T18:45:00.000Z"));
    }

    // The room a cell's text has: its column less the margins the style leaves on both sides.
    static int TextRoom(const QTreeView &tree, int column)
    {
        const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree);
        return tree.columnWidth(column) - 2 * (margin + 1);
    }

    static void ExpectFits(ListView &list, ControlArray<Label> &labels)
    {
        auto *tree = qobject_cast<QTreeView *>(WidgetOf(list));
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(list.HideColumnHeaders()) << "no second row of titles";
        const QFontMetrics cells(tree->font());
        double dLeft = list.Left();
        for (qint16 i = 0; i < labels.Count(); ++i) {
            const Label &label = labels[i];
            const ColumnHeader &column = list.ColumnHeaders().Item(i + 1);
            if (!label.Visible() || column.Width() == 0)
                continue;
            SCOPED_TRACE(label.Caption().toStdString());
            EXPECT_DOUBLE_EQ(label.Left(), dLeft) << "the label stands over its column";
            EXPECT_DOUBLE_EQ(label.Width(), column.Width());
            const QFontMetrics title(WidgetOf(label)->font());
            EXPECT_GE(WidgetOf(label)->contentsRect().width(),
                      title.horizontalAdvance(label.Caption()));
            for (qint32 row = 1; row <= list.ListItems().Count(); ++row) {
                const ListItem &item = list.ListItems().Item(row);
                const QString text = i == 0 ? item.Text() : item.SubItems(i);
                EXPECT_GE(TextRoom(*tree, i), cells.horizontalAdvance(text)) << text.toStdString();
            }
            dLeft += column.Width();
        }
    }
};

TEST_F(PanelColumnsTest, TheDuplicateCupListShowsKindNameAndTimeWhole)
{
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    FocusOn(s.txtPatientAccession);
    ASSERT_TRUE(s.SSpnlDupSampleCupRecs.Visible());
    DrainEvents();
    ExpectFits(s.lstvDupSampleCupRecs, s.lblDSCRHeaderLabels);
}

TEST_F(PanelColumnsTest, TheFoundRecordsListShowsEveryColumnWhole)
{
    frmWorklistEntry &s = OpenScreen();
    Press(s.SScmdSearch);
    AnswerSearch({QString(), QString(), QStringLiteral("Featherstonehaugh-Worthington")});
    ASSERT_TRUE(s.SSpnlFoundRes.Visible());
    DrainEvents();
    ExpectFits(s.lstvFoundResults, s.lblFoundResHeaderLabels);
}

} // namespace
