#include "WorklistEntryFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/store/SqlQuery.h"

// Entries the instrument has started: a patient entry is saved only below status 20, changes
// cup and dilution only at 0 and is deleted only at 0; the other kinds are not restricted. A
// save or a delete decides on the entry shown and touches no other.

using namespace ControlsTest;

namespace {

class SampleStatusTest : public WorklistEntryFixture
{
protected:
    void SetUp() override
    {
        WorklistEntryFixture::SetUp();
        SetAutoIncrement(false);
    }

    // Shows the entry with the accession (patients).
    void ShowPatient(const QString &sAccession)
    {
        Press(Screen().SScmdPrevious);
        for (int i = 0; i < 10 && Screen().txtPatientAccession.Text() != sAccession; ++i)
            Press(Screen().SScmdNext);
        ASSERT_EQ(Screen().txtPatientAccession.Text(), sAccession);
    }
};

struct StatusCase
{
    qint32 status;
    bool changeDilution;
    bool saved;
};

TEST_F(SampleStatusTest, APatientEntryIsSavedOnlyWhileItsStatusAllows)
{
    const StatusCase cases[] = {
        {0, true, true},   {5, false, true},   {5, true, false},
        {19, false, true}, {20, false, false}, {-1, false, false},
    };
    for (const StatusCase &c : cases) {
        const qint32 key = StorePatient(30, QStringLiteral("S1"), QStringLiteral("Old"));
        SetSampleStatus(key, c.status);
        frmWorklistEntry &s = OpenScreen();
        Press(s.SScmdNext);
        EXPECT_EQ(s.txtPatientCupNum.Enabled(), c.status <= 0) << c.status;
        EXPECT_EQ(s.chkPatientDilution.Enabled(), c.status <= 0) << c.status;
        if (c.changeDilution && c.status == 0) {
            Tick(s.chkPatientDilution);
            TypeText(s.txtPatientDilution, QStringLiteral("4"));
        } else if (c.changeDilution) {
            // Only the LIS host's answer puts a dilution into the locked box.
            s.txtPatientDilution.setText(QStringLiteral("4"));
        }
        ClearBox(s.txtPatientLast);
        TypeInto(s.txtPatientLast, QStringLiteral("New"));
        Press(s.SScmdSave);

        const QString stored = StoredText(WorklistKind::Patient, key);
        if (c.saved) {
            EXPECT_EQ(OpenMessage(), nullptr) << c.status;
            EXPECT_EQ(stored.section('|', 3, 3), QStringLiteral("New")) << c.status;
            EXPECT_EQ(stored.section('|', 1, 1),
                      c.changeDilution ? QStringLiteral("4") : QStringLiteral("1"));
        } else {
            EXPECT_EQ(OpenMessageText(), Text(547)) << c.status;
            Answer(MsgAnswer::OK);
            EXPECT_EQ(stored, QStringLiteral("30|1|S1|Old|||0|||")) << c.status;
        }
        EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));
        CloseScreen();
        SetSampleStatus(key, 0);
        const auto other = Records()->GetPatWLCollab();
        ASSERT_TRUE(other->GoToRec(key));
        other->Delete();
    }
}

TEST_F(SampleStatusTest, AStartedPatientEntryIsNotDeletedOtherKindsAre)
{
    const qint32 patient = StorePatient(31, QStringLiteral("S1"));
    const qint32 control = StoreControl(32, QStringLiteral("TUMOR"), QStringLiteral("TM2407"), 1);
    SetSampleStatus(patient, 1);
    SetSampleStatus(control, 40);
    frmWorklistEntry &s = OpenScreen();

    // No question whose Yes could only be refused: the refusal comes at once.
    Press(s.SScmdNext);
    Press(s.SScmdDelete);
    EXPECT_EQ(OpenMessageText(), Text(546));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 1);

    ChooseKind(WorklistKind::Control);
    Press(s.SScmdNext);
    Press(s.SScmdDelete);
    Answer(MsgAnswer::Yes);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(StoredText(WorklistKind::Control, control), QStringLiteral("(gone)"));
}

// The record objects were re-read (as the toolbar does when it shows the screen) while an
// entry stayed shown: the status that decides is the shown entry's, not the first entry's.
TEST_F(SampleStatusTest, ADeleteDecidesOnTheEntryShown)
{
    StorePatient(40, QStringLiteral("FIRST"));
    const qint32 started = StorePatient(41, QStringLiteral("STARTED"));
    SetSampleStatus(started, 5);
    frmWorklistEntry &s = OpenScreen();
    ShowPatient(QStringLiteral("STARTED"));
    s.Refresh_Worklist();

    Press(s.SScmdDelete);
    EXPECT_EQ(OpenMessageText(), Text(546));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 2);
}

TEST_F(SampleStatusTest, AnEditDecidesOnTheEntryShownAndWritesNoOther)
{
    const qint32 first = StorePatient(40, QStringLiteral("FIRST"), QStringLiteral("One"));
    const qint32 started = StorePatient(41, QStringLiteral("STARTED"), QStringLiteral("Two"));
    SetSampleStatus(started, 25);
    frmWorklistEntry &s = OpenScreen();
    ShowPatient(QStringLiteral("STARTED"));
    s.Refresh_Worklist();
    ClearBox(s.txtPatientLast);
    TypeInto(s.txtPatientLast, QStringLiteral("Changed"));
    Press(s.SScmdSave);
    EXPECT_EQ(OpenMessageText(), Text(547));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(StoredText(WorklistKind::Patient, first), QStringLiteral("40|1|FIRST|One|||0|||"));
    EXPECT_EQ(StoredText(WorklistKind::Patient, started).section('|', 3, 3), QStringLiteral("Two"));
}

TEST_F(SampleStatusTest, AnEntryGoneWhileShownIsNeitherSavedNorReplacedByAnother)
{
    const qint32 first = StorePatient(40, QStringLiteral("FIRST"), QStringLiteral("One"));
    const qint32 second = StorePatient(41, QStringLiteral("SECOND"), QStringLiteral("Two"));
    frmWorklistEntry &s = OpenScreen();
    ShowPatient(QStringLiteral("SECOND"));
    ClearBox(s.txtPatientLast);
    TypeInto(s.txtPatientLast, QStringLiteral("Changed"));
    const auto other = Records()->GetPatWLCollab();
    ASSERT_TRUE(other->GoToRec(second));
    other->Delete();

    Press(s.SScmdSave);
    EXPECT_EQ(OpenMessageText(), Text(547));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 1);
    EXPECT_EQ(StoredText(WorklistKind::Patient, first), QStringLiteral("40|1|FIRST|One|||0|||"));
}

// What the instrument does while the question is up decides its Yes: a patient started
// meanwhile stays, and one taken off the worklist is said to be gone, deleting no other.
TEST_F(SampleStatusTest, TheYesToTheDeleteQuestionDecidesOnTheEntryAsItIsThen)
{
    struct Case
    {
        const char *what;
        bool gone;
        qint32 text;
        const char *panelAfter;
    };
    const Case cases[] = {
        {"started while asked", false, 546, "41|1|SECOND|||||||"},
        {"gone while asked", true, 5962, "|1||||||||"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StorePatient(40, QStringLiteral("FIRST"));
        const qint32 second = StorePatient(41, QStringLiteral("SECOND"));
        frmWorklistEntry &s = OpenScreen();
        ShowPatient(QStringLiteral("SECOND"));
        Press(s.SScmdDelete);
        ASSERT_EQ(OpenMessageText(), Text(76));
        if (c.gone) {
            ASSERT_NO_FATAL_FAILURE(TakeOffWorklist(WorklistKind::Patient, second));
        } else {
            SetSampleStatus(second, 2);
        }

        Answer(MsgAnswer::Yes);
        EXPECT_EQ(OpenMessageText(), Text(c.text));
        Answer(MsgAnswer::OK);
        EXPECT_EQ(EntryCount(WorklistKind::Patient), c.gone ? 1 : 2);
        EXPECT_EQ(PanelText(WorklistKind::Patient), QString::fromLatin1(c.panelAfter));
        CloseScreen();
        SqlQuery(database(), QStringLiteral("DELETE FROM Worklist")).exec();
    }
}

// An entry that has left the worklist since it was shown is not offered for deletion.
TEST_F(SampleStatusTest, DeleteOnAnEntryGoneSaysSoAtOnce)
{
    const qint32 key = StorePatient(41, QStringLiteral("GONE"));
    frmWorklistEntry &s = OpenScreen();
    ShowPatient(QStringLiteral("GONE"));
    ASSERT_NO_FATAL_FAILURE(TakeOffWorklist(WorklistKind::Patient, key));

    Press(s.SScmdDelete);
    EXPECT_EQ(OpenMessageText(), Text(5962));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));
    EXPECT_TRUE(HasFocus(s.txtPatientCupNum));
}

// An entry that names no control lot (written by another program) is shown with its own cup
// and empty lists, never with what the entry shown before left there.
TEST_F(SampleStatusTest, NothingOfTheEntryShownBeforeIsSavedIntoAnEntryWithoutALot)
{
    const qint32 complete =
        StoreControl(50, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 2);
    const qint32 bare = StoreControl(51, QStringLiteral("TUMOR"), QStringLiteral("TM2407"), 1);
    SqlQuery(database(), QStringLiteral("PRAGMA foreign_keys = OFF")).exec();
    SqlQuery(database(), QStringLiteral("UPDATE CtlWL SET CtlWL_ControlsID = 0"
                                        " WHERE CtlWL_WorklistID = :id"))
        .bind(QStringLiteral(":id"), bare)
        .exec();
    SqlQuery(database(), QStringLiteral("PRAGMA foreign_keys = ON")).exec();

    frmWorklistEntry &s = OpenScreen();
    ChooseKind(WorklistKind::Control);
    Press(s.SScmdNext);
    ASSERT_EQ(PanelText(WorklistKind::Control), QStringLiteral("50|1|THYROID|TH2411|2"));
    Press(s.SScmdNext);
    EXPECT_EQ(PanelText(WorklistKind::Control), QStringLiteral("51|1|||"));
    Press(s.SScmdSave);
    EXPECT_EQ(OpenMessageText(), Text(549) + " " + Text(135) + ", " + Text(133) + ", " + Text(129));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(StoredText(WorklistKind::Control, complete), QStringLiteral("50|1|THYROID|TH2411|2"));
    const auto controls = Records()->GetCtlWLCollab();
    ASSERT_TRUE(controls->GoToRec(bare));
    EXPECT_EQ(controls->ControlsID(), 0);
}

} // namespace
