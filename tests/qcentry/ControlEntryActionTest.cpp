#include "QCEntryFixture.h"

#include "components/StoreErrors.h"
#include "platform/store/SqlQuery.h"

#include <functional>
#include <ostream>
#include <string>

// An action of control entry stays with the lot, test and level it began on, and a save that
// fails leaves the screen on what is stored, ready for the next action. The actions start on
// THYROID's lot TH2411, which serves FT3, FT4 and TSH with levels 1 to 3 each; TSH, whose values
// show in the unit they are stored in, is on view.

using namespace ControlsTest;

namespace {

class ControlEntryActionTest : public QCEntryFixture
{
protected:
    frmControlEntry &OpenOnTSH()
    {
        frmControlEntry &screen = OpenScreen();
        EXPECT_TRUE(ChooseByClick(screen.cboControlName, QStringLiteral("THYROID")));
        EXPECT_TRUE(ChooseByClick(screen.cboControlTest, QStringLiteral("TSH")));
        return screen;
    }

    // The stored levels 1 to 4 of FT3 of TH2411, which no action here is meant to touch.
    QString FT3Levels() const
    {
        QStringList levels;
        for (qint32 nLevel = 1; nLevel <= 4; ++nLevel)
            levels.append(StoredLevel(QStringLiteral("TH2411"), QStringLiteral("FT3"), nLevel));
        return levels.join(QLatin1Char(';'));
    }
};

struct ActionCase
{
    const char *name;
    qint16 panel;
    // What the operator enters after the panel's click, up to the save.
    std::function<void(QCEntryFixture &, frmControlEntry &)> enter;
    // Where the save stores the level entered, and what it stores there.
    const char *lot;
    const char *test;
    qint32 level;
    const char *stored;
};

void PrintTo(const ActionCase &c, std::ostream *out)
{
    *out << c.name;
}

class ActionBoundTest : public ControlEntryActionTest,
                        public ::testing::WithParamInterface<ActionCase>
{};

// While an action runs, no list of the identification takes the operator's choice of another
// name or test: the save stores what was entered on the record the action began on.
TEST_P(ActionBoundTest, AnActionStaysOnTheRecordItBeganOn)
{
    const ActionCase &action = GetParam();
    frmControlEntry &screen = OpenOnTSH();
    const QString sFT3Levels = FT3Levels();
    Click(screen.SSpnlAction[action.panel]);
    EXPECT_FALSE(ChooseByClick(screen.cboControlName, QStringLiteral("ANEMIA")));
    EXPECT_FALSE(ChooseByClick(screen.cboControlTest, QStringLiteral("FT3")));
    action.enter(*this, screen);
    EXPECT_FALSE(ChooseByClick(screen.cboControlTest, QStringLiteral("FT4")));
    Click(screen.SScmdSave);
    EXPECT_EQ(OpenMessageText(), Text(140));
    Answer(1);

    EXPECT_EQ(StoredLevel(QLatin1String(action.lot), QLatin1String(action.test), action.level),
              QLatin1String(action.stored));
    EXPECT_EQ(FT3Levels(), sFT3Levels);
}

// A save that fails for a cause other than a refusal is reported and keeps nothing; the screen
// browses what is stored, with nothing of the action left, and the same action then saves.
TEST_P(ActionBoundTest, AFailedSaveLeavesTheScreenOnWhatIsStoredForTheNextAction)
{
    const ActionCase &action = GetParam();
    m_bErrorsExpected = true;
    frmControlEntry &screen = OpenOnTSH();
    // A level written fails as a statement the database cannot carry out does (an overflow).
    for (const char *statement : {"CREATE TEMP TRIGGER BreakNewLevels AFTER INSERT ON QCLevels"
                                  " BEGIN SELECT abs(-9223372036854775807 - 1); END",
                                  "CREATE TEMP TRIGGER BreakLevels AFTER UPDATE ON QCLevels"
                                  " BEGIN SELECT abs(-9223372036854775807 - 1); END"})
        SqlQuery(database(), QString::fromLatin1(statement)).exec();
    const QString sBefore =
        StoredLevel(QLatin1String(action.lot), QLatin1String(action.test), action.level);
    const Counts before = counts();
    Click(screen.SSpnlAction[action.panel]);
    action.enter(*this, screen);
    Click(screen.SScmdSave);

    ASSERT_EQ(m_reports.reports.size(), 1);
    EXPECT_TRUE(m_reports.reports[0].startsWith(QString::number(StoreError::Failed)))
        << m_reports.reports[0].toStdString();
    EXPECT_EQ(counts(), before);
    EXPECT_TRUE(noTransactionOpen());
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), Text(177));
    EXPECT_EQ(screen.cboControlLot.Text(), QStringLiteral("TH2411"));
    EXPECT_EQ(screen.cboControlTest.Text(), QStringLiteral("TSH"));
    EXPECT_TRUE(screen.cboControlTest.Visible());
    EXPECT_TRUE(screen.cboControlTest.Enabled());
    EXPECT_TRUE(screen.lstLevel.Visible());
    EXPECT_FALSE(screen.lstEditLevel.Visible());
    EXPECT_EQ(screen.lstLevel.ListCount(), 3);
    EXPECT_FALSE(screen.fraEditTargetValues.Enabled());

    for (const char *trigger : {"BreakNewLevels", "BreakLevels"})
        SqlQuery(database(), QStringLiteral("DROP TRIGGER temp.%1").arg(QLatin1String(trigger)))
            .exec();
    m_reports.reports.clear();
    m_bErrorsExpected = false;
    Click(screen.SSpnlAction[action.panel]);
    action.enter(*this, screen);
    Click(screen.SScmdSave);
    EXPECT_EQ(OpenMessageText(), Text(140));
    Answer(1);
    EXPECT_NE(sBefore, QLatin1String(action.stored));
    EXPECT_EQ(StoredLevel(QLatin1String(action.lot), QLatin1String(action.test), action.level),
              QLatin1String(action.stored));
}

void EditValues(QCEntryFixture &t, frmControlEntry &s)
{
    t.TypeInto(s.txtMean, QStringLiteral("30"));
    t.TypeInto(s.txtSD, QStringLiteral("2"));
    t.Click(s.SScmdCalculateLimits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionBoundTest,
    ::testing::Values(ActionCase{"edit", 0, EditValues, "TH2411", "TSH", 1, "30|2|3|24|36|1"},
                      ActionCase{"addControl", 1,
                                 [](QCEntryFixture &t, frmControlEntry &s) {
                                     t.TypeInto(s.txtIDName, QStringLiteral("NEW"));
                                     t.TypeInto(s.txtIDLot, QStringLiteral("N1"));
                                     t.PickExpiration(30);
                                     t.Click(s.txtIDTest);
                                     t.PickTest(QStringLiteral("TSH"));
                                     t.EnterLevelValues(2, QStringLiteral("30"),
                                                        QStringLiteral("2"));
                                 },
                                 "N1", "TSH", 2, "30|2|2|26|34|0"},
                      ActionCase{"addTest", 2,
                                 [](QCEntryFixture &t, frmControlEntry &) {
                                     t.PickTest(QStringLiteral("PSA"));
                                     t.EnterLevelValues(2, QStringLiteral("30"),
                                                        QStringLiteral("2"));
                                 },
                                 "TH2411", "PSA", 2, "30|2|2|26|34|0"},
                      ActionCase{"addLevel", 3,
                                 [](QCEntryFixture &t, frmControlEntry &) {
                                     t.EnterLevelValues(4, QStringLiteral("30"),
                                                        QStringLiteral("2"));
                                 },
                                 "TH2411", "TSH", 4, "30|2|2|26|34|0"}),
    [](const auto &info) { return std::string(info.param.name); });

// Add level shows the test it adds to in the test list, which takes no choice until the action
// ends; afterwards the list is open again.
TEST_F(ControlEntryActionTest, AddLevelClosesTheTestListUntilItEnds)
{
    frmControlEntry &screen = OpenOnTSH();
    Click(screen.SSpnlAction[3]);
    EXPECT_TRUE(screen.cboControlTest.Visible());
    EXPECT_FALSE(screen.cboControlTest.Enabled());
    EXPECT_EQ(screen.cboControlTest.Text(), QStringLiteral("TSH"));
    Click(screen.SScmdCancelControlLevel);

    EXPECT_TRUE(screen.cboControlTest.Enabled());
    EXPECT_TRUE(ChooseByClick(screen.cboControlTest, QStringLiteral("FT3")));
}

} // namespace
