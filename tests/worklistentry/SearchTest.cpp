/*
 * Each test stores entries through the fixture, opens the worklist screen and drives it as the
 * operator would: Search opens frmSearch, whose answer either fills the found-results panel or
 * raises a message, and OK, Enter, a double click or Escape then leave that panel. Found rows are
 * read as fields joined by "|", the shown entry as PanelText, and messages by their text numbers.
 * The screen is disabled while the dialog is up and its entry container while the found list is
 * up, and a cancelled found list restores the entry shown before the search.
 */
#include "WorklistEntryFixture.h"

#include "components/AdjustorLevel.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "platform/store/SqlQuery.h"

#include <functional>
#include <utility>

// Searching the worklist of the kind shown, picking from the found entries, and the way back.
// Every criterion reaches the store as a value: "%" and "'" are matched as themselves.

using namespace ControlsTest;

namespace {

class SearchTest : public WorklistEntryFixture
{
protected:
    void SetUp() override
    {
        WorklistEntryFixture::SetUp();
        SetAutoIncrement(false);
    }

    // Searches as the operator does: Search, type the fields, Search in the dialog.
    void Search(const QStringList &fields)
    {
        Press(Screen().SScmdSearch);
        AnswerSearch(fields);
    }

    // The dialog's answer raised with texts its own key filters would not let through.
    void RaiseSearch(const QStringList &fields)
    {
        Press(Screen().SScmdSearch);
        frmSearch *dialog = OpenSearch();
        ASSERT_NE(dialog, nullptr);
        QStringList seven = fields;
        while (seven.size() < 7)
            seven.append(QString());
        // The signal carries seven texts after its flag, so missing criteria are padded with empty
        // strings; emitting it skips the dialog's boxes altogether.
        emit dialog->SearchCriteria(false, seven[0], seven[1], seven[2], seven[3], seven[4],
                                    seven[5], seven[6]);
        // DrainEvents lets any queued handling of the answer and of the unload finish before the
        // test reads the screen.
        dialog->Unload();
        DrainEvents();
    }

    // The found list counts as up exactly while the found-results panel is visible.
    bool FoundListShown() const { return Screen().SSpnlFoundRes.Visible(); }
};

TEST_F(SearchTest, APatientSearchListsTheMatchesAndOpensTheOneChosen)
{
    StorePatient(1, QStringLiteral("A%1"), QStringLiteral("A%C"), QStringLiteral("Ann"));
    StorePatient(2, QStringLiteral("AB1"), QStringLiteral("ABC"), QStringLiteral("Bob"));
    StorePatient(3, QStringLiteral("X1"), QStringLiteral("O'Neil"), QStringLiteral("Cy"));
    frmWorklistEntry &s = OpenScreen();

    Press(s.SScmdSearch);
    ASSERT_NE(OpenSearch(), nullptr);
    EXPECT_FALSE(s.Enabled()) << "the screen waits for the dialog";
    AnswerSearch({QString(), QString(), QStringLiteral("A%")});
    EXPECT_TRUE(s.Enabled());
    ASSERT_TRUE(FoundListShown());
    // While the found list is up the entry container is disabled; choosing a row enables it again.
    EXPECT_FALSE(s.fraContainer.Enabled());
    EXPECT_EQ(FoundRows(), QStringList{QStringLiteral("1|A%1|A%C|Ann")}) << "\"%\" is no wildcard";
    // A search selects the last found row, which with a single match is row 1.
    EXPECT_TRUE(s.lstvFoundResults.ListItems().Item(1).Selected());
    EXPECT_EQ(s.lblFoundResHeaderLabels[2].Caption(), Text(297));

    ChooseFoundRow(1);
    EXPECT_FALSE(FoundListShown());
    EXPECT_TRUE(s.fraContainer.Enabled());
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("1|1|A%1|A%C|Ann|||||"));
    Press(s.SScmdNext);
    EXPECT_EQ(s.txtPatientAccession.Text(), QStringLiteral("AB1"))
        << "browsing goes on over the whole worklist";

    Search({QString(), QString(), QStringLiteral("O'")});
    EXPECT_EQ(FoundRows(), QStringList{QStringLiteral("3|X1|O'Neil|Cy")}) << "\"'\" is no quote";
    ChooseFoundRow(1);

    // The signal puts "A%" where the dialog's filter would refuse it, and the only row found is
    // still the one holding a literal "%".
    RaiseSearch({QString(), QStringLiteral("A%")});
    EXPECT_EQ(FoundRows(), QStringList{QStringLiteral("1|A%1|A%C|Ann")});
    Press(s.SScmdFoundResCancel);
}

// The found list opens the entry chosen on Enter and on a double click, as OK does; Escape,
// wherever the panel has the focus, is its Cancel and goes back to the entry shown before.
TEST_F(SearchTest, TheFoundListAnswersEnterEscapeAndADoubleClick)
{
    StorePatient(1, QStringLiteral("AB1"), QStringLiteral("ABC"), QStringLiteral("Ann"));
    StorePatient(2, QStringLiteral("AB2"), QStringLiteral("ABD"), QStringLiteral("Bob"));
    frmWorklistEntry &s = OpenScreen();
    const QString first = QStringLiteral("1|1|AB1|ABC|Ann|||||");
    const QString second = QStringLiteral("2|1|AB2|ABD|Bob|||||");
    // The cases run in turn on one screen, so Escape goes back to the entry the Enter case opened
    // (second), and Escape on OK to the one the double click opened (first).
    const struct
    {
        const char *way;
        qint32 row;
        std::function<void()> answer;
        QString shown;
    } cases[] = {
        {"Enter", 2, [&s] { PressKey(s.lstvFoundResults, Qt::Key_Return); }, second},
        {"Escape", 1, [&s] { PressKey(s.lstvFoundResults, Qt::Key_Escape); }, second},
        {"double click", 1, [&s] { DoubleClickListRow(s.lstvFoundResults, 1); }, first},
        {"Escape on OK", 2,
         [&s] {
             // From the list one Tab reaches OK, so this Escape is pressed on the button, not on
             // the list.
             PressTab();
             ASSERT_TRUE(HasFocus(s.SScmdFoundResOK));
             PressKey(s.SScmdFoundResOK, Qt::Key_Escape);
         },
         first},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        Search({QString(), QString(), QStringLiteral("AB")});
        ASSERT_TRUE(FoundListShown());
        ASSERT_EQ(FoundRows().size(), 2);
        // Selecting a row does not move the focus, which a fresh search leaves on the list.
        s.lstvFoundResults.ListItems().Item(c.row).setSelected(true);
        ASSERT_TRUE(HasFocus(s.lstvFoundResults));
        c.answer();
        // Drained so any queued handling of the key or click is done before the panel is checked.
        DrainEvents();
        EXPECT_FALSE(FoundListShown());
        EXPECT_EQ(PanelText(WorklistKind::Patient), c.shown);
    }
}

TEST_F(SearchTest, NothingFoundSaysSoAndLeavesTheWholeWorklist)
{
    StorePatient(1, QStringLiteral("A1"));
    StorePatient(2, QStringLiteral("A2"));
    frmWorklistEntry &s = OpenScreen();
    Press(s.SScmdNext);
    // Two Nexts show A2, so the empty panel after the miss is not just the state the screen opened
    // in.
    Press(s.SScmdNext);

    Search({QStringLiteral("99")});
    EXPECT_EQ(OpenMessageText(), Text(2490)) << "the worklist has patient entries";
    Answer(MsgAnswer::OK);
    EXPECT_FALSE(FoundListShown());
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"))
        << "also when an entry was shown before";
    Press(s.SScmdNext);
    // With nothing shown, Next starts again at the first entry, A1.
    EXPECT_EQ(s.txtPatientAccession.Text(), QStringLiteral("A1"));
}

// Nothing matched says so; only a kind without any entry says that there are none.
TEST_F(SearchTest, ASearchWithoutMatchTellsAnEmptyKindFromAMiss)
{
    StorePatient(1, QStringLiteral("A1"));
    StoreControl(5, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    StoreAdjustor(7, QStringLiteral("TSH"), 241, AdjustorLevel::Low);
    StoreVerifier(9, QStringLiteral("V1"), QStringLiteral("L1"), 'A');
    const struct
    {
        qint32 kind;
        QStringList criteria;
        qint32 nothingMatched;
        qint32 noEntries;
        // A pointer to the kind's cup box member, read through s.* to check where the focus lands
        // after a miss.
        TextBox frmWorklistEntry::*cupBox;
    } cases[] = {
        {WorklistKind::Patient,
         {QString(), QStringLiteral("ZZ")},
         2490,
         350,
         &frmWorklistEntry::txtPatientCupNum},
        {WorklistKind::Control,
         {QString(), QStringLiteral("TUMOR")},
         2491,
         349,
         &frmWorklistEntry::txtControlCupNum},
        {WorklistKind::Adjustor,
         {QString(), QStringLiteral("PSA")},
         2492,
         348,
         &frmWorklistEntry::txtAdjustorCupNum},
        {WorklistKind::Verifier,
         {QString(), QStringLiteral("V9")},
         2493,
         351,
         &frmWorklistEntry::txtVerifierCupNum},
    };
    frmWorklistEntry &s = OpenScreen();
    for (const auto &c : cases) {
        ChooseKind(c.kind);
        Search(c.criteria);
        EXPECT_EQ(OpenMessageText(), Text(c.nothingMatched)) << c.kind;
        Answer(MsgAnswer::OK);
        EXPECT_TRUE(HasFocus(s.*c.cupBox)) << c.kind;
    }
    // Deleting every Worklist row empties all four kinds at once, so the same criteria now get
    // each kind's no-entries text instead of its miss text.
    SqlQuery(database(), QStringLiteral("DELETE FROM Worklist")).exec();
    for (const auto &c : cases) {
        ChooseKind(c.kind);
        Search(c.criteria);
        EXPECT_EQ(OpenMessageText(), Text(c.noEntries)) << c.kind;
        Answer(MsgAnswer::OK);
    }
    EXPECT_FALSE(FoundListShown());
    EXPECT_TRUE(s.Enabled());
}

TEST_F(SearchTest, CancelInTheFoundListGoesBackToWhereTheSearchStarted)
{
    StorePatient(1, QStringLiteral("A1"));
    StorePatient(2, QStringLiteral("A2"));
    frmWorklistEntry &s = OpenScreen();
    Press(s.SScmdNext);
    Press(s.SScmdNext);
    // A2 is shown before the search, so Cancel must bring it back rather than the entry found.
    Search({QStringLiteral("1")});
    ASSERT_TRUE(FoundListShown());
    Press(s.SScmdFoundResCancel);
    EXPECT_FALSE(FoundListShown());
    EXPECT_EQ(s.txtPatientAccession.Text(), QStringLiteral("A2")) << "the entry shown before";
    // Next stays on A2 because A2 is the last of the two stored entries, which holds only once
    // browsing is over the whole worklist again.
    Press(s.SScmdNext);
    EXPECT_EQ(s.txtPatientAccession.Text(), QStringLiteral("A2")) << "the whole list again";

    // After Add nothing is shown, so Cancel goes back to an empty panel with the focus on the cup
    // box.
    Press(s.SSCmdAdd);
    Search({QStringLiteral("1")});
    Press(s.SScmdFoundResCancel);
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));
    EXPECT_TRUE(HasFocus(s.txtPatientCupNum));
}

TEST_F(SearchTest, ControlsAreNarrowedByNameLotAndTestIgnoringCase)
{
    StoreControl(5, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    StoreControl(6, QStringLiteral("TUMOR"), QStringLiteral("TM2407"), 2);
    frmWorklistEntry &s = OpenScreen();
    ChooseKind(WorklistKind::Control);

    // Lower case finds the upper-case name, so names compare without regard to case.
    Search({QString(), QStringLiteral("thyroid")});
    EXPECT_EQ(FoundRows(), QStringList{QStringLiteral("5|THYROID|TH2411|")});
    Press(s.SScmdFoundResCancel);

    // "THY" is only a leading part of THYROID, so the name must match whole and the control miss
    // text appears.
    Search({QString(), QStringLiteral("THY")});
    EXPECT_EQ(OpenMessageText(), Text(2491)) << "no prefix match";
    Answer(MsgAnswer::OK);

    // The fourth box takes a test name, and only the lot stored for that test is listed; a test no
    // lot is used for finds nothing.
    RaiseSearch({QString(), QString(), QString(), QStringLiteral("psa")});
    EXPECT_EQ(FoundRows(), QStringList{QStringLiteral("6|TUMOR|TM2407|")})
        << "only the lots used for the test";
    Press(s.SScmdFoundResCancel);

    RaiseSearch({QString(), QString(), QString(), QStringLiteral("B12")});
    EXPECT_EQ(OpenMessageText(), Text(2491));
    Answer(MsgAnswer::OK);
}

TEST_F(SearchTest, AdjustorsAreNarrowedByTestAndLot)
{
    StoreAdjustor(7, QStringLiteral("TSH"), 241, AdjustorLevel::Low);
    StoreAdjustor(8, QStringLiteral("PSA"), 244, 2);
    frmWorklistEntry &s = OpenScreen();
    ChooseKind(WorklistKind::Adjustor);

    Search({QString(), QStringLiteral("tsh")});
    EXPECT_EQ(FoundRows(), QStringList{QStringLiteral("7|TSH|312|")});
    Press(s.SScmdFoundResCancel);

    // The lot typed as "0405" finds the row showing 405, so the leading zero does not stop the
    // match.
    Search({QString(), QString(), QStringLiteral("0405")});
    EXPECT_EQ(FoundRows(), QStringList{QStringLiteral("8|PSA|405|")});
    ChooseFoundRow(1);
    EXPECT_EQ(PanelText(WorklistKind::Adjustor), QStringLiteral("8|PSA|244|405|High"));
}

TEST_F(SearchTest, AVerifierLevelIsSearchedByItsCharacterCode)
{
    StoreVerifier(9, QStringLiteral("V1"), QStringLiteral("L1"), 'A');
    StoreVerifier(10, QStringLiteral("V2"), QStringLiteral("L1"), 'a');
    frmWorklistEntry &s = OpenScreen();
    ChooseKind(WorklistKind::Verifier);

    // Lower-case "a" finds only the level stored as 'a', not 'A', unlike names, which ignore case.
    Search({QString(), QString(), QString(), QStringLiteral("a")});
    EXPECT_EQ(FoundRows(), QStringList{QStringLiteral("10|V2|L1|a")});
    Press(s.SScmdFoundResCancel);
    Search({QString(), QString(), QStringLiteral("L1")});
    // Both entries share lot L1, so a lot search lists both rows.
    EXPECT_EQ(FoundRows(),
              (QStringList{QStringLiteral("9|V1|L1|A"), QStringLiteral("10|V2|L1|a")}));
    EXPECT_TRUE(s.lstvFoundResults.ListItems().Item(2).Selected()) << "the last row is chosen";
    Press(s.SScmdFoundResCancel);
}

// Escape in the dialog, without a window manager to give it the keys, is its Cancel.
TEST_F(SearchTest, EscapeCancelsTheSearchDialog)
{
    frmWorklistEntry &s = OpenScreen();
    // A cup number is typed first because, as the next test shows, only then does a cancel move
    // the focus on to the accession box.
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    Press(s.SScmdSearch);
    frmSearch *dialog = OpenSearch();
    ASSERT_NE(dialog, nullptr);
    Focus(dialog->txtSearchField[2]);
    TypeText(dialog->txtSearchField[2], QStringLiteral("AB"));
    PressKey(dialog->txtSearchField[2], Qt::Key_Escape);
    DrainEvents();
    EXPECT_EQ(OpenSearch(), nullptr);
    EXPECT_TRUE(s.Enabled());
    EXPECT_FALSE(FoundListShown());
    EXPECT_TRUE(HasFocus(s.txtPatientAccession)) << "as Cancel leaves it";
}

TEST_F(SearchTest, ACancelledSearchMovesOnFromACupNumberOnly)
{
    frmWorklistEntry &s = OpenScreen();
    Press(s.SScmdSearch);
    // With the cup box empty, cancelling leaves the focus off the accession box.
    CancelSearch();
    EXPECT_TRUE(s.Enabled());
    EXPECT_FALSE(HasFocus(s.txtPatientAccession));

    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    Press(s.SScmdSearch);
    CancelSearch();
    EXPECT_TRUE(HasFocus(s.txtPatientAccession));
    EXPECT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("12")) << "nothing else changes";
}

TEST_F(SearchTest, AFoundEntryThatHasGoneMeanwhileIsReported)
{
    const qint32 key = StorePatient(1, QStringLiteral("A1"));
    OpenScreen();
    Search({QStringLiteral("1")});
    ASSERT_TRUE(FoundListShown());
    // A second record object deletes the entry after it was found, while the found list still
    // shows it.
    const auto other = Records()->GetPatWLCollab();
    ASSERT_TRUE(other->GoToRec(key));
    other->Delete();

    // Choosing the vanished row raises 1148 and empties the panel instead of showing another
    // entry.
    ChooseFoundRow(1);
    EXPECT_EQ(OpenMessageText(), Text(1148));
    Answer(MsgAnswer::OK);
    EXPECT_FALSE(FoundListShown());
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));
}

} // namespace
