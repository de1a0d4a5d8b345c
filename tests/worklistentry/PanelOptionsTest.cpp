/*
 * Each test drives the real entry screen through the fixture's helpers (Tick, TypeText, Press,
 * ChooseKind) and then checks the controls' state or the stored entry. Settings and seeded records
 * (SetAutoIncrement, SetSkipOptions, SetFormats, StoreControl) are applied before OpenScreen,
 * because the screen reads them when it opens. A stored entry is checked as pipe-separated text
 * fetched with StoredText and LastKey. A panel is checked as pipe-separated text fetched with
 * PanelText.
 */
#include "WorklistEntryFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"

// The options around the entry fields: Manual Dilution, Skip Name and Skip Demographics, the
// birth-date picker, the chained lists of adjustors and controls, Auto Increment and the kind
// buttons.

using namespace ControlsTest;

namespace {

// Every test here starts with Auto Increment off, so a cup is proposed only where a test turns it
// back on before OpenScreen.
class PanelOptionsTest : public WorklistEntryFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the fixture's settings exist before Auto Increment is
        // changed.
        WorklistEntryFixture::SetUp();
        SetAutoIncrement(false);
    }
};

// Unticking Manual Dilution locks the box with a fallback value: an empty or "0" value becomes
// "1", and "5" stays "5".
TEST_F(PanelOptionsTest, UntickingManualDilutionKeepsAValueButNeverZeroOrNothing)
{
    struct Case
    {
        const char *typed;
        const char *left;
    };
    frmWorklistEntry &s = OpenScreen();
    // The cases run in order on one screen, so the last case, "5", is the value still in the box
    // for the save below.
    for (const Case &c : {Case{"", "1"}, Case{"0", "1"}, Case{"5", "5"}}) {
        Tick(s.chkPatientDilution);
        EXPECT_TRUE(s.txtPatientDilution.Enabled());
        EXPECT_TRUE(HasFocus(s.txtPatientDilution));
        EXPECT_EQ(s.txtPatientDilution.SelLength(), s.txtPatientDilution.Text().size())
            << "typing replaces the whole value";
        TypeText(s.txtPatientDilution, QString::fromLatin1(c.typed));
        // Typing an empty string types nothing, so Backspace removes the selected value and leaves
        // the box empty.
        if (QString::fromLatin1(c.typed).isEmpty())
            PressKey(s.txtPatientDilution, Qt::Key_Backspace);
        Tick(s.chkPatientDilution);
        EXPECT_FALSE(s.txtPatientDilution.Enabled());
        EXPECT_EQ(s.txtPatientDilution.Text(), QString::fromLatin1(c.left)) << c.typed;
    }
    EnterPatient(QStringLiteral("6"), QStringLiteral("D1"));
    Press(s.SScmdSave);
    // The stored entry begins with the cup "6" and the dilution "5", so its first four characters
    // are "6|5|".
    EXPECT_EQ(StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)).left(4),
              QStringLiteral("6|5|"))
        << "the value left in the locked box is saved";
}

TEST_F(PanelOptionsTest, SkipOptionsLockTheirFieldsFromTheStartAndKeepWhatWasTyped)
{
    // Skip Name is ticked by the setting and Skip Demographics is not, so only the name boxes
    // start locked.
    SetSkipOptions(true, false);
    frmWorklistEntry &s = OpenScreen();
    EXPECT_EQ(s.chkSkipName.Value(), vbChecked);
    EXPECT_FALSE(s.txtPatientLast.Enabled());
    EXPECT_FALSE(s.txtPatientFirst.Enabled());
    EXPECT_TRUE(s.txtPatientID.Enabled());

    // Skip Demographics locks the ID box too, along with the four other demographic boxes.
    Tick(s.chkSkipDemographics);
    for (TextBox *box : {&s.txtPatientID, &s.txtPatientSex, &s.txtPatientBirth,
                         &s.txtPatientPhysician, &s.txtPatientComments})
        EXPECT_FALSE(box->Enabled()) << box->Name().toStdString();
    // Skip Name is unticked, "Kept" is typed, then the option is ticked and unticked again: the
    // text survives the lock and the unlock.
    Tick(s.chkSkipName);
    TypeInto(s.txtPatientLast, QStringLiteral("Kept"));
    Tick(s.chkSkipName);
    Tick(s.chkSkipName);
    EXPECT_TRUE(s.txtPatientLast.Enabled());
    EXPECT_EQ(s.txtPatientLast.Text(), QStringLiteral("Kept"));
}

TEST_F(PanelOptionsTest, ThePickerFillsTheBirthDateInTheDisplayFormat)
{
    // With this date setting the display format is day first, as the parse with "dd/MM/yyyy" below
    // requires.
    SetFormats(2, 1);
    frmWorklistEntry &s = OpenScreen();
    ClickOn(s.txtPatientBirth);
    // While the calendar is open, the container is disabled, so the rest of the panel cannot be
    // used.
    ASSERT_TRUE(s.KrovelCalendar1.Visible());
    EXPECT_FALSE(s.fraContainer.Enabled());
    const QString picked = s.KrovelCalendar1.SelectedDate();
    // Accept is emitted as the calendar's own signal; DrainEvents then lets the queued handling
    // run.
    emit s.KrovelCalendar1.Accept();
    DrainEvents();
    EXPECT_FALSE(s.KrovelCalendar1.Visible());
    EXPECT_TRUE(s.fraContainer.Enabled());
    EXPECT_EQ(s.txtPatientBirth.Text(), picked);
    // Accepting a date moves the focus on to the physician box.
    EXPECT_TRUE(HasFocus(s.txtPatientPhysician));

    ClickOn(s.txtPatientBirth);
    emit s.KrovelCalendar1.Cancel();
    DrainEvents();
    EXPECT_TRUE(s.fraContainer.Enabled());
    EXPECT_EQ(s.txtPatientBirth.Text(), picked) << "Cancel keeps the date";

    // The picker shown has the keys; Escape is its Cancel.
    ClickOn(s.txtPatientBirth);
    ASSERT_TRUE(s.KrovelCalendar1.Visible());
    ASSERT_TRUE(HasFocus(s.KrovelCalendar1));
    // The key goes to QApplication::focusWidget, which the assertion above has shown to be the
    // calendar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    DrainEvents();
    EXPECT_FALSE(s.KrovelCalendar1.Visible());
    EXPECT_TRUE(s.fraContainer.Enabled());
    EXPECT_EQ(s.txtPatientBirth.Text(), picked);

    EnterPatient(QStringLiteral("7"), QStringLiteral("B1"));
    Press(s.SScmdSave);
    // The date is stored month first, in field 7. For example, 14/12/2026 shown on screen is
    // stored as 12/14/2026.
    const QDate birth = QDate::fromString(picked, QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(birth.isValid()) << picked.toStdString();
    EXPECT_EQ(StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)).section('|', 7, 7),
              birth.toString(QStringLiteral("MM/dd/yyyy")));
    Press(s.SScmdNext);
    EXPECT_EQ(s.txtPatientBirth.Text(), picked) << "shown again in the display format";
}

TEST_F(PanelOptionsTest, SexLettersAreStoredAsCodesAndRangesInTheNumberFormat)
{
    // With this number setting the comma is the decimal separator: "1,5" is accepted and stored as
    // "1.5".
    SetFormats(1, 2);
    frmWorklistEntry &s = OpenScreen();
    EnterPatient(QStringLiteral("8"), QStringLiteral("S8"));
    // The letter "f" is stored as code "2" in field 6, and after Next the box shows the text
    // Text(230) rather than the letter.
    TypeInto(s.txtPatientSex, QStringLiteral("f"));
    Press(s.SScmdSave);
    EXPECT_EQ(StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)).section('|', 6, 6),
              QStringLiteral("2"));
    Press(s.SScmdNext);
    EXPECT_EQ(s.txtPatientSex.Text(), Text(230));

    ChooseKind(WorklistKind::Verifier);
    EnterVerifier(QStringLiteral("9"), QStringLiteral("V9"), QStringLiteral("L9"),
                  QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("1.5"));
    Press(s.SScmdSave);
    // The high range "1.5" is refused, with the two message texts joined by a space.
    EXPECT_EQ(OpenMessageText(), Text(549) + " " + Text(599))
        << "a point is no decimal separator in this format";
    Answer(MsgAnswer::OK);
    // An empty high range is stored as "0", and after Next that 0 is shown, not a blank.
    ClearBox(s.txtVerifierHighRange);
    Press(s.SScmdSave);
    EXPECT_EQ(StoredText(WorklistKind::Verifier, LastKey(WorklistKind::Verifier)),
              QStringLiteral("9|1|V9|L9|1|1.5|0"));
    Press(s.SScmdNext);
    EXPECT_EQ(s.txtVerifierLowRange.Text(), QStringLiteral("1,5"));
    EXPECT_EQ(s.txtVerifierHighRange.Text(), QStringLiteral("0")) << "a stored 0 is shown";
}

// The adjustor lists are chained: the kit lots stay empty until a test is chosen, and the levels
// stay empty until a kit lot is chosen.
TEST_F(PanelOptionsTest, TheAdjustorListsFollowTheChoiceAbove)
{
    frmWorklistEntry &s = OpenScreen();
    ChooseKind(WorklistKind::Adjustor);
    EXPECT_FALSE(Choose(s.cmbAdjustorKitLot, QStringLiteral("241"))) << "no kit lot before a test";
    ASSERT_TRUE(Choose(s.cmbAdjustorTest, QStringLiteral("TSH")));
    EXPECT_FALSE(Choose(s.cmbAdjustorLevel, Text(512))) << "no level before a kit lot";
    ASSERT_TRUE(Choose(s.cmbAdjustorKitLot, QStringLiteral("241")));
    // The seeded kit lot 241 shows the lot value 312.
    EXPECT_EQ(s.lblAdjustorLotValue.Caption(), QStringLiteral("312"));
    ASSERT_TRUE(Choose(s.cmbAdjustorLevel, Text(250)));
    QStringList levels;
    for (qint32 i = 0; i < s.cmbAdjustorLevel.ListCount(); ++i)
        levels.append(s.cmbAdjustorLevel.List(i));
    EXPECT_EQ(levels, (QStringList{Text(512), Text(250)})) << "the seeded Low and High";

    // Choosing another test empties both lists below it and the lot value label.
    ASSERT_TRUE(Choose(s.cmbAdjustorTest, QStringLiteral("PSA")));
    EXPECT_EQ(s.cmbAdjustorKitLot.ListCount(), 0);
    EXPECT_EQ(s.lblAdjustorLotValue.Caption(), QString());
    EXPECT_EQ(s.cmbAdjustorLevel.ListCount(), 0);
}

// Cup 13 is taken by a seeded control, so after patient cup 12 is saved the proposal skips to 14.
TEST_F(PanelOptionsTest, AutoIncrementProposesTheCupAfterTheLastAdded)
{
    SetAutoIncrement(true);
    StoreControl(13, QStringLiteral("TUMOR"), QStringLiteral("TM2407"), 1);
    frmWorklistEntry &s = OpenScreen();
    EXPECT_EQ(s.txtPatientCupNum.Text(), QString()) << "nothing added yet";
    EnterPatient(QStringLiteral("12"), QStringLiteral("A12"));
    Press(s.SScmdSave);
    EXPECT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("14")) << "13 is in use";

    // Add keeps the same proposal, and each kind's cup box shows it.
    Press(s.SSCmdAdd);
    EXPECT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("14"));
    ChooseKind(WorklistKind::Verifier);
    EXPECT_EQ(s.txtVerifierCupNum.Text(), QStringLiteral("14")) << "whatever the kind";

    ChooseKind(WorklistKind::Patient);
    // Next loads a stored entry for editing; saving an edit leaves the cup box empty.
    Press(s.SScmdNext);
    Press(s.SScmdSave);
    EXPECT_EQ(s.txtPatientCupNum.Text(), QString()) << "a saved edit proposes nothing";

    // Auto Increment was turned on above, so this Tick turns it off.
    Tick(s.chkAutoIncrement);
    EnterPatient(QStringLiteral("20"), QStringLiteral("A20"));
    Press(s.SScmdSave);
    EXPECT_EQ(s.txtPatientCupNum.Text(), QString()) << "unticked: no proposal";
}

// The proposed cup stands selected in the cup box, which has the focus: the cup typed replaces
// it, whatever the kind.
TEST_F(PanelOptionsTest, TheCupTypedReplacesTheProposedOne)
{
    SetAutoIncrement(true);
    frmWorklistEntry &s = OpenScreen();
    EnterPatient(QStringLiteral("10"), QStringLiteral("A10"));
    Press(s.SScmdSave);
    // After cup 10 is saved, every kind's cup box proposes "11" with both digits selected
    // (SelLength 2), so the "5" typed replaces it.
    const std::pair<qint32, TextBox *> kinds[] = {
        {WorklistKind::Control, &s.txtControlCupNum},
        {WorklistKind::Adjustor, &s.txtAdjustorCupNum},
        {WorklistKind::Verifier, &s.txtVerifierCupNum},
        {WorklistKind::Patient, &s.txtPatientCupNum},
    };
    for (const auto &[lKind, box] : kinds) {
        ChooseKind(lKind);
        EXPECT_EQ(box->Text(), QStringLiteral("11")) << lKind;
        EXPECT_EQ(box->SelLength(), 2) << lKind;
        TypeText(*box, QStringLiteral("5"));
        EXPECT_EQ(box->Text(), QStringLiteral("5")) << lKind;
    }
}

// A save refused for a missing field gives the cup box back with the proposed cup still
// selected: "22" proposed and "20" typed is cup 20, not "222".
TEST_F(PanelOptionsTest, TheProposedCupStaysSelectedAfterARefusedSave)
{
    SetAutoIncrement(true);
    frmWorklistEntry &s = OpenScreen();
    EnterPatient(QStringLiteral("21"), QStringLiteral("A21"));
    Press(s.SScmdSave);
    ASSERT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("22"));
    // The second save keeps the proposed cup but has no accession, so it is refused.
    Press(s.SScmdSave);
    ASSERT_NE(OpenMessage(), nullptr) << "refused: no accession";
    Answer(MsgAnswer::OK);
    // After OK the focus returns to the cup box with "22" still selected.
    ASSERT_TRUE(HasFocus(s.txtPatientCupNum));
    EXPECT_EQ(s.txtPatientCupNum.SelLength(), 2);
    TypeText(s.txtPatientCupNum, QStringLiteral("20"));
    EXPECT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("20"));
}

// The notice of a search that found nothing, answered: the proposed cup stands selected in the cup
// box. The window system may pass the keyboard on to another window and back a few times before
// it settles (a window manager's own focus after a window closed from outside): the cup stays
// selected, so "8" typed then is cup 8, not "978".
TEST_F(PanelOptionsTest, TheProposedCupStaysSelectedWhileTheKeyboardGoesAndComesBack)
{
    SetAutoIncrement(true);
    frmWorklistEntry &s = OpenScreen();
    EnterPatient(QStringLiteral("96"), QStringLiteral("A96"));
    Press(s.SScmdSave);
    // A search for cup 998 finds nothing and shows a notice, which is answered below.
    Press(s.SScmdSearch);
    AnswerSearch({QStringLiteral("998")});
    ASSERT_NE(OpenMessage(), nullptr) << "nothing on cup 998";
    Answer(MsgAnswer::OK);
    ASSERT_TRUE(HasFocus(s.txtPatientCupNum));
    ASSERT_EQ(s.txtPatientCupNum.SelLength(), 2);

    // A second top-level window is shown so that the active window can switch away from the screen
    // and back.
    QWidget elsewhere;
    elsewhere.show();
    QWidget *screen = WindowOf(s);
    // The activation switches elsewhere, to the screen and elsewhere again before any events are
    // drained, then back to the screen.
    for (QWidget *active : {&elsewhere, screen, &elsewhere})
        QApplication::setActiveWindow(active);
    DrainEvents();
    QApplication::setActiveWindow(screen);
    DrainEvents();
    // The selection survives every focus loss and return, so the "8" typed replaces the proposal.
    EXPECT_EQ(s.txtPatientCupNum.SelLength(), 2);
    TypeText(s.txtPatientCupNum, QStringLiteral("8"));
    EXPECT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("8"));
}

TEST_F(PanelOptionsTest, DeleteWithoutAnEntryShownEmptiesThePanelWithoutProposal)
{
    SetAutoIncrement(true);
    frmWorklistEntry &s = OpenScreen();
    EnterPatient(QStringLiteral("12"), QStringLiteral("A12"));
    Press(s.SScmdSave);
    ASSERT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("13"));
    // An accession is typed, but no stored entry is shown, so Delete only empties the panel.
    TypeInto(s.txtPatientAccession, QStringLiteral("X"));
    Press(s.SScmdDelete);
    EXPECT_EQ(OpenMessage(), nullptr) << "no question";
    // The cup field is empty, so no new proposal is made. Only the second field keeps its "1", and
    // the one stored entry is still there.
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 1);
}

TEST_F(PanelOptionsTest, TheKindButtonsShowOnePanelAndTheChosenButtonFlat)
{
    SetAutoIncrement(true);
    frmWorklistEntry &s = OpenScreen();
    EnterPatient(QStringLiteral("12"), QStringLiteral("A12"));
    Press(s.SScmdSave);
    for (qint32 kind : {WorklistKind::Control, WorklistKind::Adjustor, WorklistKind::Verifier,
                        WorklistKind::Patient}) {
        ChooseKind(kind);
        for (qint16 i = 0; i < 4; ++i) {
            // Kind K shows panel K-1; for example, Verifier shows fraWorklist[3]. The chosen
            // button is disabled and flat (bevel 0), and the other buttons have bevel 4.
            const bool chosen = i == kind - 1;
            EXPECT_EQ(s.fraWorklist[i].Visible(), chosen) << kind << " " << i;
            EXPECT_EQ(s.SScmdChoice[i].Enabled(), !chosen) << kind << " " << i;
            EXPECT_EQ(s.SScmdChoice[i].BevelWidth(), chosen ? 0 : 4) << kind << " " << i;
        }
        // Skip Name can be used only on the patient panel.
        EXPECT_EQ(s.chkSkipName.Enabled(), kind == WorklistKind::Patient);
    }
    EXPECT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("13")) << "the base stays while ticked";
    // Auto Increment is unticked, the kind is switched, then it is ticked again: the switch while
    // unticked has already dropped the proposal.
    Tick(s.chkAutoIncrement);
    ChooseKind(WorklistKind::Control);
    Tick(s.chkAutoIncrement);
    ChooseKind(WorklistKind::Patient);
    EXPECT_EQ(s.txtPatientCupNum.Text(), QString()) << "a switch while unticked drops it";
}

// The worklist display makes an entry current in the shared record object, then presses the
// kind button, also the one already chosen.
TEST_F(PanelOptionsTest, AKindSwitchFromTheWorklistDisplayShowsItsEntry)
{
    StoreControl(5, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    // The key of the second control is kept, so it can be made current and checked after the save.
    const qint32 wanted = StoreControl(6, QStringLiteral("TUMOR"), QStringLiteral("TM2407"), 3);
    frmWorklistEntry &s = OpenScreen();
    ChooseKind(WorklistKind::Control);
    // The entry is made current in the shared record object before the kind button is set, as the
    // worklist display does.
    ASSERT_TRUE(s.m_objCtlWLCollab->GoToRec(wanted));
    s.bFromWLDisplay = true;
    // This is the Control button, already chosen by ChooseKind above; it still loads the current
    // entry.
    s.SScmdChoice[1].setValue(true);
    DrainEvents();
    // The flag is cleared once the switch has been handled, so a later ordinary switch does not
    // load a record.
    EXPECT_FALSE(s.bFromWLDisplay);
    EXPECT_EQ(PanelText(WorklistKind::Control), QStringLiteral("6|1|TUMOR|TM2407|3"));
    ASSERT_TRUE(Choose(s.cmbControlLevel, QStringLiteral("1")));
    Press(s.SScmdSave);
    // The save updates the same key in place, with only the level changed to 1.
    EXPECT_EQ(StoredText(WorklistKind::Control, wanted), QStringLiteral("6|1|TUMOR|TM2407|1"));

    s.bFromWLDisplay = true;
    // No verifier entries are stored, so the switch leaves the panel empty, with its default "1".
    s.SScmdChoice[3].setValue(true);
    DrainEvents();
    EXPECT_FALSE(s.bFromWLDisplay);
    EXPECT_EQ(PanelText(WorklistKind::Verifier), QStringLiteral("|1|||||"))
        << "an empty kind ends in entry mode";
}

TEST_F(PanelOptionsTest, CloseAndReopenKeepTheKindChosen)
{
    frmWorklistEntry &s = OpenScreen();
    ChooseKind(WorklistKind::Verifier);
    // Close hides the screen; ShowActive shows it again, and the Verifier panel is still the one
    // shown.
    Press(s.SScmdClose);
    EXPECT_FALSE(s.Visible());
    ShowActive(s);
    EXPECT_TRUE(s.fraWorklist[3].Visible());
    EXPECT_EQ(s.cmbAdjustorTest.ListCount(), 8) << "filled once on the first activation";
}

} // namespace
