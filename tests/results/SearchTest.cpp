/*
 * Drives the review screen's sample search end to end through ReviewScreenFixture. SetUp stores
 * three patients, 11, 12 and 13, with accessions A-100, A-200 and B-300 and a TSH or PSA result,
 * plus verifier 40, then opens the screen. Each test runs a search through Search or the search
 * dialog and checks the found-results panel SSpnlFoundRes, whether fraContainer is locked under
 * it, and the sample that Shown reports afterwards as kind:number. The sample shown before each
 * search is 1:12, so Cancel, Escape or no match are seen bringing that sample back, while OK,
 * Enter or a double click show the chosen match.
 */
#include "ReviewScreenFixture.h"

#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "session/SessionObjects.h"
#include "support/ListColumnsFit.h"
#include "support/ListFillPointer.h"

using namespace ControlsTest;

namespace {

class SearchTest : public ReviewScreenFixture
{
protected:
    // OpenScreen comes after the stores so all four samples are in place when the screen opens.
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        StorePatient(11, QTime(8, 0), {Result(QStringLiteral("TSH"), 2.0)},
                     QStringLiteral("A-100"));
        StorePatient(12, QTime(9, 0), {Result(QStringLiteral("PSA"), 2.0)},
                     QStringLiteral("A-200"));
        StorePatient(13, QTime(10, 0), {Result(QStringLiteral("TSH"), 2.0)},
                     QStringLiteral("B-300"));
        StoreVerifier(40, QTime(11, 0), {Result(QStringLiteral("TSH"), 2.0)});
        OpenScreen();
    }
};

// fields fills the dialog's search fields by position: 0 takes a cup, 1 an accession, as the
// dialog test types into txtSearchField[1], and 3 a verifier level letter; an empty test means
// none chosen.
struct SearchCase
{
    const char *name;
    qint32 kind;
    QStringList fields;
    const char *test;
    QStringList found; // cup|column 2|column 3|column 4 of each row
};

void PrintTo(const SearchCase &c, std::ostream *out)
{
    *out << c.name;
}

class SearchFlowTest : public SearchTest, public testing::WithParamInterface<SearchCase>
{};

// After a search the panel is up, the screen's container is disabled so nothing else on it can be
// used, and the last found row is selected.
TEST_P(SearchFlowTest, TheMatchesAreListedWithTheLastSelectedAndTheScreenLocked)
{
    Search(GetParam().kind, GetParam().fields, QLatin1String(GetParam().test));

    EXPECT_EQ(FoundRows(), GetParam().found);
    EXPECT_TRUE(Screen().SSpnlFoundRes.Visible());
    EXPECT_FALSE(Screen().fraContainer.Enabled());
    ListItemCollection &rows = Screen().lstvFoundResults.ListItems();
    EXPECT_TRUE(rows.Item(rows.Count()).Selected());
}

// Matching ignores case: "a-" finds A-100 and A-200 but not B-300. With TSH chosen, 12 drops out
// as it has only a PSA result. The verifier case returns its own row shape, VER-1, VL7 and the
// level letter A.
INSTANTIATE_TEST_SUITE_P(
    Criteria, SearchFlowTest,
    testing::Values(
        SearchCase{"EveryPatient",
                   1,
                   {},
                   "",
                   {"11|A-100|Miller|Ann", "12|A-200|Miller|Ann", "13|B-300|Miller|Ann"}},
        SearchCase{
            "AccessionPrefix", 1, {"", "a-"}, "", {"11|A-100|Miller|Ann", "12|A-200|Miller|Ann"}},
        SearchCase{"Cup", 1, {"13"}, "", {"13|B-300|Miller|Ann"}},
        SearchCase{"TestFilter", 1, {}, "TSH", {"11|A-100|Miller|Ann", "13|B-300|Miller|Ann"}},
        SearchCase{"VerifierLevelLetter", 4, {"", "", "", "A"}, "", {"40|VER-1|VL7|A"}}),
    [](const auto &info) { return info.param.name; });

// Row 1 is cup 11. After OK, two Next calls reach 13, which the search had not found, so the walk
// is back on every patient, not only the matches.
TEST_F(SearchTest, OkShowsTheChosenSampleAndNextGoesOnInTheWholeRange)
{
    Search(1, {"", "a-"});
    Screen().lstvFoundResults.ListItems().Item(1).setSelected(true);
    ClickOn(Screen().SScmdFoundResOK);
    DrainEvents();

    EXPECT_FALSE(Screen().SSpnlFoundRes.Visible());
    EXPECT_TRUE(Screen().fraContainer.Enabled());
    EXPECT_EQ(Shown(), QStringLiteral("1:11"));
    Next();
    Next();
    EXPECT_EQ(Shown(), QStringLiteral("1:13"));
}

// The operator's keys and mouse: Enter in a field runs the search, a double click on a found
// sample opens it.
TEST_F(SearchTest, EnterRunsTheSearchAndADoubleClickOpensAFoundSample)
{
    // Next from the patient panel puts the screen on 1:12 before the dialog opens.
    ChoosePanel(1);
    Next();
    ClickOn(Screen().SScmdSearch);
    DrainEvents();
    frmSearch *dialog = OpenSearchDialog();
    ASSERT_NE(dialog, nullptr);
    TextBox &accession = dialog->txtSearchField[1];
    accession.SetFocus();
    // One letter typed, then Return in the field runs the search and closes the dialog; "A" finds
    // 11 and 12 but not B-300.
    QTest::keyClicks(WidgetOf(accession), QStringLiteral("A"));
    QTest::keyClick(WidgetOf(accession), Qt::Key_Return);
    DrainEvents();
    EXPECT_EQ(OpenSearchDialog(), nullptr);
    ASSERT_EQ(FoundRows(), (QStringList{"11|A-100|Miller|Ann", "12|A-200|Miller|Ann"}));

    // A double click on row 1 acts as OK for cup 11.
    DoubleClickListRow(Screen().lstvFoundResults, 1);
    EXPECT_FALSE(Screen().SSpnlFoundRes.Visible());
    EXPECT_TRUE(Screen().fraContainer.Enabled());
    EXPECT_EQ(Shown(), QStringLiteral("1:11"));
}

// On the found panel Enter opens the sample chosen, as OK does, and Escape goes back to the
// sample shown before, as Cancel does.
TEST_F(SearchTest, EnterAndEscapeOnTheFoundPanelAreItsOkAndCancel)
{
    // Each pair is a key and the sample it should leave shown: Return on row 1 shows 11, Escape
    // returns to 12.
    const std::pair<Qt::Key, const char *> cases[] = {{Qt::Key_Return, "1:11"},
                                                      {Qt::Key_Escape, "1:12"}};
    for (const auto &[key, shown] : cases) {
        Search(1, {"", "a-"});
        ASSERT_TRUE(Screen().SSpnlFoundRes.Visible());
        Screen().lstvFoundResults.ListItems().Item(1).setSelected(true);
        // PressKey sends the key to the list, which must hold focus after the search for the panel
        // to answer it.
        ASSERT_TRUE(HasFocus(Screen().lstvFoundResults));
        PressKey(Screen().lstvFoundResults, key);
        DrainEvents();
        EXPECT_FALSE(Screen().SSpnlFoundRes.Visible()) << shown;
        EXPECT_TRUE(Screen().fraContainer.Enabled());
        EXPECT_EQ(Shown(), QLatin1String(shown));
    }
}

TEST_F(SearchTest, CancelOnThePanelBringsBackTheSampleShownBefore)
{
    // Cup 11 alone matches; Cancel leaves it unshown.
    Search(1, {"11"});
    ClickOn(Screen().SScmdFoundResCancel);
    DrainEvents();

    EXPECT_FALSE(Screen().SSpnlFoundRes.Visible());
    EXPECT_EQ(Shown(), QStringLiteral("1:12"));
    // Next from 12 reaches 13, so Cancel also restores the place in the whole walk.
    Next();
    EXPECT_EQ(Shown(), QStringLiteral("1:13"));
}

TEST_F(SearchTest, NoMatchSaysSoAndShowsThePreviousSample)
{
    // No accession contains ZZZ, so no panel opens; a message box shows the no-match text instead,
    // and OK on it returns to 1:12.
    Search(1, {"", "ZZZ"});

    EXPECT_FALSE(Screen().SSpnlFoundRes.Visible());
    EXPECT_EQ(OpenMessageBoxText(), g_objStringTable->GetString(360));
    AnswerMessageBox(MsgAnswer::OK);
    EXPECT_EQ(Shown(), QStringLiteral("1:12"));
}

TEST_F(SearchTest, AllMatchesLackingTheTestSaySoToo)
{
    // A-2 matches only A-200, cup 12, whose only result is PSA, so the TSH filter leaves nothing
    // and the same message shows.
    Search(1, {"", "A-2"}, QStringLiteral("TSH"));

    EXPECT_FALSE(Screen().SSpnlFoundRes.Visible());
    EXPECT_EQ(OpenMessageBoxText(), g_objStringTable->GetString(360));
    AnswerMessageBox(MsgAnswer::OK);
}

TEST_F(SearchTest, CancellingTheDialogChangesNothing)
{
    ChoosePanel(1);
    Next();
    ClickOn(Screen().SScmdSearch);
    DrainEvents();
    // The whole screen is disabled while the dialog is open and enabled again once it is
    // cancelled.
    EXPECT_FALSE(Screen().Enabled());
    CancelSearchDialog();
    DrainEvents();

    EXPECT_TRUE(Screen().Enabled());
    EXPECT_FALSE(Screen().SSpnlFoundRes.Visible());
    EXPECT_EQ(Shown(), QStringLiteral("1:12"));
}

TEST_F(SearchTest, TheTestColumnSaysAllTestsWithoutAChosenTest)
{
    // Cup 11 alone matches, giving one row to read; header 6 need only carry some caption.
    Search(1, {"11"});
    EXPECT_EQ(Screen().lstvFoundResults.ListItems().Item(1).SubItems(5),
              g_objStringTable->GetString(9));
    EXPECT_EQ(Screen().lblFoundResHeaderLabels[1].Caption(), g_objStringTable->GetString(30));
    EXPECT_FALSE(Screen().lblFoundResHeaderLabels[6].Caption().isEmpty());
}

// The panel lists samples, not worklist entries, and a short test code or a header is not cut.
TEST_F(SearchTest, ThePanelNamesSamplesAndShowsItsHeadersAndCellsWhole)
{
    // Patient 14 with an AFP result is stored after the screen opened. The loop searches patients
    // on AFP and then verifiers on no test, checks the panel's two labels and that each column
    // fits its header, and cancels so the next search starts with the panel closed.
    StorePatient(14, QTime(12, 0), {Result(QStringLiteral("AFP"), 2.0)}, QStringLiteral("C-400"));
    for (const auto &[nKind, sTest] : {std::pair{1, "AFP"}, std::pair{4, ""}}) {
        Search(nKind, {}, QLatin1String(sTest));
        ASSERT_TRUE(Screen().SSpnlFoundRes.Visible()) << nKind;
        EXPECT_EQ(Screen().lblFoundResPnlLabels[0].Caption(), g_objStringTable->GetString(5951));
        EXPECT_EQ(Screen().lblFoundResPnlLabels[1].Caption(), g_objStringTable->GetString(5952));
        ExpectColumnsFit(Screen().lstvFoundResults, Screen().lblFoundResHeaderLabels);
        ClickOn(Screen().SScmdFoundResCancel);
        DrainEvents();
    }
}

// A control search with a test chosen lists only the controls that have a result of that test, as
// a patient search does.
TEST_F(SearchTest, AControlSearchWithATestListsOnlyTheControlsThatHaveIt)
{
    // Control 21 has TSH and 22 PSA, so a kind-3 search on TSH must list 21 only; the join puts
    // every row into the failure message.
    StoreControl(21, QTime(12, 0), {Result(QStringLiteral("TSH"), 2.5)});
    StoreControl(22, QTime(12, 30), {Result(QStringLiteral("PSA"), 2.5)});
    Search(3, {}, QStringLiteral("TSH"));

    const QStringList rows = FoundRows();
    ASSERT_EQ(rows.size(), 1) << rows.join(QLatin1Char(';')).toStdString();
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("21|")));
}

// A search of a year of samples takes a moment: the busy pointer shows while it reads and lists
// them, and goes with the list shown.
TEST_F(SearchTest, TheBusyPointerShowsWhileASearchListsItsMatches)
{
    // ListFillPointer watches the found list for the whole test; busy holds the states it recorded
    // while the list filled.
    const ListFillPointer pointer(Screen().lstvFoundResults);
    Search(1, {"", "a-"});

    ASSERT_TRUE(Screen().SSpnlFoundRes.Visible());
    // At least one state was recorded and none was false, so the busy pointer was on throughout
    // the fill, and it is gone once the panel shows.
    EXPECT_FALSE(pointer.busy().isEmpty());
    EXPECT_FALSE(pointer.busy().contains(false));
    EXPECT_FALSE(BusyPointerShows());
}

} // namespace
