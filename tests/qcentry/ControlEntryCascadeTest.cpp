#include "QCEntryFixture.h"

#include "platform/store/SqlQuery.h"

namespace {

QStringList Items(const ComboBox &list)
{
    QStringList items;
    for (qint32 i = 0; i < list.ListCount(); ++i)
        items.append(list.List(i));
    return items;
}

struct CascadeCase
{
    const char *name;
    const char *lot;
    QStringList tests;
    // As shown: with the test's decimals, FT3 in pmol/L (the unit a new database shows it in).
    const char *level1Mean;
    const char *level2Mean;
};

void PrintTo(const CascadeCase &c, std::ostream *out)
{
    *out << c.name;
}

class ControlEntryCascadeTest : public QCEntryFixture,
                                public ::testing::WithParamInterface<CascadeCase>
{};

// A name chooses its lot, the lot's first test (tests sorted by name) and that test's first
// level; a click on another level shows its values.
TEST_P(ControlEntryCascadeTest, ANameRunsTheCascadeDownToTheFirstLevel)
{
    frmControlEntry &screen = OpenScreen();
    EXPECT_EQ(Items(screen.cboControlName), QStringList({"ANEMIA", "THYROID", "TUMOR"}));
    const CascadeCase &c = GetParam();
    ASSERT_TRUE(Choose(screen.cboControlName, QString::fromLatin1(c.name)));

    EXPECT_EQ(screen.cboControlLot.Text(), QLatin1String(c.lot));
    EXPECT_EQ(screen.txtIDLot.Text(), QLatin1String(c.lot));
    EXPECT_EQ(Items(screen.cboControlTest), c.tests);
    EXPECT_EQ(screen.cboControlTest.Text(), c.tests.first());
    ASSERT_EQ(screen.lstLevel.ListCount(), 3);
    EXPECT_EQ(screen.lstLevel.List(0).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(screen.txtMean.Text(), QLatin1String(c.level1Mean));
    EXPECT_EQ(screen.txtSDMultiplier.Text(), QStringLiteral("3"));

    screen.lstLevel.setListIndex(1);
    EXPECT_EQ(screen.txtMean.Text(), QLatin1String(c.level2Mean));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlEntryCascadeTest,
    ::testing::Values(CascadeCase{"ANEMIA", "AN2409", {"B12", "FER"}, "220", "480"},
                      CascadeCase{"THYROID", "TH2411", {"FT3", "FT4", "TSH"}, "3.23", "7.07"},
                      CascadeCase{"TUMOR", "TM2407", {"AFP", "CEA", "PSA"}, "6.5", "42.0"}),
    [](const auto &info) { return std::string(info.param.name); });

class ControlEntryBrowseTest : public QCEntryFixture
{};

// A link whose test is gone is passed over; the lot's other tests, also later ones, stay listed.
TEST_F(ControlEntryBrowseTest, ADanglingLinkHidesNoOtherTest)
{
    SqlQuery(database(), QStringLiteral("PRAGMA foreign_keys = OFF")).exec();
    SqlQuery(database(), QStringLiteral("UPDATE TestsControls SET TstCtl_TestsID = 999"
                                        " WHERE TstCtl_TestsID = (SELECT Tests_ID FROM Tests"
                                        " WHERE Tests_Name = 'TSH')"))
        .exec();
    SqlQuery(database(), QStringLiteral("PRAGMA foreign_keys = ON")).exec();
    frmControlEntry &screen = OpenScreen();
    ASSERT_TRUE(Choose(screen.cboControlName, QStringLiteral("THYROID")));
    EXPECT_EQ(Items(screen.cboControlTest), QStringList({"FT3", "FT4"}));
}

// The level's QC box shows only for a test whose levels may be used for automated QC.
TEST_F(ControlEntryBrowseTest, TheQCBoxShowsOnlyForATestThatAllowsAutomatedQC)
{
    SqlQuery(database(), QStringLiteral("UPDATE Tests SET Tests_QCAllowed = 0"
                                        " WHERE Tests_Name = 'FT3'"))
        .exec();
    frmControlEntry &screen = OpenScreen();
    ASSERT_TRUE(Choose(screen.cboControlName, QStringLiteral("THYROID")));
    EXPECT_FALSE(screen.chkQC.Visible());
    ASSERT_TRUE(Choose(screen.cboControlTest, QStringLiteral("TSH")));
    EXPECT_TRUE(screen.chkQC.Visible());
    EXPECT_EQ(screen.chkQC.Value(), vbChecked);
}

// Values are shown in reporting units: the stored value times the test's unit factor, under
// the name of the unit chosen for the test.
TEST_F(ControlEntryBrowseTest, AUnitFactorScalesTheShownValuesButNotTheMultiplier)
{
    SqlQuery(database(), QStringLiteral("UPDATE Tests SET Tests_UnitFactor = 2,"
                                        " Tests_CurrentUnit = 'pmol/L' WHERE Tests_Name = 'B12'"))
        .exec();
    frmControlEntry &screen = OpenScreen();
    EXPECT_EQ(screen.cboControlTest.Text(), QStringLiteral("B12"));
    EXPECT_EQ(screen.lblUnitsValue.Caption(), QStringLiteral("pmol/L"));
    EXPECT_EQ(screen.txtMean.Text(), QStringLiteral("440"));
    EXPECT_EQ(screen.txtSD.Text(), QStringLiteral("28"));
    EXPECT_EQ(screen.txtSDMultiplier.Text(), QStringLiteral("3"));
}

TEST_F(ControlEntryBrowseTest, AnEmptyStoreListsNothingAndOffersOnlyAddControl)
{
    SqlQuery(database(), QStringLiteral("UPDATE Controls SET Controls_Active = 0")).exec();
    frmControlEntry &screen = OpenScreen();
    EXPECT_EQ(screen.cboControlName.ListCount(), 0);
    EXPECT_EQ(screen.lstLevel.ListCount(), 0);
    EXPECT_EQ(OpenMessage(), nullptr);
    for (const qint16 nPanel : {0, 2, 3}) {
        Click(screen.SSpnlAction[nPanel]);
        EXPECT_EQ(OpenMessageText(), Text(347)) << nPanel;
        Answer(1);
    }
    Click(screen.SScmdDeleteCancel);
    EXPECT_EQ(OpenMessageText(), Text(347));
    Answer(1);

    AddControl(QStringLiteral("first"), QStringLiteral("F1"), QStringLiteral("FER"), 1,
               QStringLiteral("30"), QStringLiteral("2"));
    EXPECT_EQ(Items(screen.cboControlName), QStringList({"FIRST"}));
    EXPECT_EQ(screen.cboControlTest.Text(), QStringLiteral("FER"));
}

} // namespace
