#include "WorklistEntryFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"

#include <functional>
#include <utility>

// Cups already in use: the list shown when the operator leaves a cup box (entries of every
// kind; a chosen one is opened instead of the new entry) and when a new patient is saved on a
// used cup (patients only; a chosen one takes the data typed).

using namespace ControlsTest;

namespace {

class DuplicateCupTest : public WorklistEntryFixture
{
protected:
    void SetUp() override
    {
        WorklistEntryFixture::SetUp();
        SetAutoIncrement(false);
        m_patient =
            StorePatient(12, QStringLiteral("P1"), QStringLiteral("Smith"), QStringLiteral("Ann"));
        SetCreated(m_patient, QStringLiteral("2024-09-30T21:00:00.000Z"));
    }

    QString Row(qint32 lKindText, const QString &sAccession, const QString &sName) const
    {
        return QStringList{Text(lKindText), sAccession, sName}.join('|');
    }

    QString NewRow(qint32 lKindText = 382) const { return Row(lKindText, Text(37), QString()); }

    bool ListShown() const { return Screen().SSpnlDupSampleCupRecs.Visible(); }

    // A new patient typed and saved without its cup box being left: the cup typed into the box
    // that has the focus, the focus gone on through a cancelled search.
    void SaveWithoutLeavingTheCupBox(const QString &sCup, const QString &sAccession)
    {
        frmWorklistEntry &s = Screen();
        ASSERT_TRUE(HasFocus(s.txtPatientCupNum));
        TypeText(s.txtPatientCupNum, sCup);
        ASSERT_EQ(s.txtPatientCupNum.Text(), sCup);
        Press(s.SScmdSearch);
        CancelSearch();
        ASSERT_TRUE(HasFocus(s.txtPatientAccession));
        TypeText(s.txtPatientAccession, sAccession);
        Press(s.SScmdSave);
    }

    qint32 m_patient = 0;
};

TEST_F(DuplicateCupTest, LeavingACupBoxListsTheEntriesOfEveryKindNewestFirst)
{
    const qint32 control = StoreControl(12, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    SetCreated(control, QStringLiteral("2024-10-01T08:00:00.000Z"));
    StorePatient(13, QStringLiteral("P9"));
    frmWorklistEntry &s = OpenScreen();

    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    FocusOn(s.txtPatientAccession);
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(s.lblDSCRPnlLabels[0].Caption(), Text(622));
    EXPECT_EQ(DupRows(), (QStringList{Row(99, Text(5), QStringLiteral("THYROID")),
                                      Row(382, QStringLiteral("P1"), QStringLiteral("Smith, Ann")),
                                      NewRow()}));
    EXPECT_TRUE(s.lstvDupSampleCupRecs.ListItems().Item(3).Selected())
        << "the new entry's row is chosen to begin with";
    EXPECT_FALSE(s.fraContainer.Enabled()) << "the panel holds the screen";
}

TEST_F(DuplicateCupTest, KeepingTheNewEntryAddsItWithoutASecondList)
{
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    FocusOn(s.txtPatientAccession);
    ASSERT_TRUE(ListShown());
    ChooseDupRow(2);

    EXPECT_FALSE(ListShown());
    EXPECT_TRUE(s.fraContainer.Enabled());
    EXPECT_TRUE(HasFocus(s.txtPatientAccession));
    TypeInto(s.txtPatientAccession, QStringLiteral("P2"));
    Press(s.SScmdSave);
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 2);
    EXPECT_EQ(StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)).left(7),
              QStringLiteral("12|1|P2"));
}

TEST_F(DuplicateCupTest, ChoosingAnEntryOfAnotherKindOpensItForEditing)
{
    const qint32 control = StoreControl(12, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    FocusOn(s.txtPatientAccession);
    ASSERT_EQ(DupRows().size(), 3);
    const qint32 controlRow = DupRows()[0].startsWith(Text(99)) ? 1 : 2;
    ChooseDupRow(controlRow);

    EXPECT_TRUE(s.fraWorklist[1].Visible()) << "the control panel is shown";
    EXPECT_EQ(PanelText(WorklistKind::Control), QStringLiteral("12|1|THYROID|TH2411|1"));
    ASSERT_TRUE(Choose(s.cmbControlLevel, QStringLiteral("3")));
    Press(s.SScmdSave);
    EXPECT_EQ(StoredText(WorklistKind::Control, control), QStringLiteral("12|1|THYROID|TH2411|3"));
    EXPECT_EQ(EntryCount(WorklistKind::Control), 1);
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 1) << "the typed patient was dropped";
}

// The instrument has started the entry on the cup: chosen from the list it is shown as a
// started entry always is (cup and dilution locked, the focus in the accession box), ready to be
// edited, whichever way the operator left the cup box.
TEST_F(DuplicateCupTest, AStartedEntryChosenFromTheListIsShownForEditing)
{
    const std::pair<const char *, std::function<void(frmWorklistEntry &)>> leaves[] = {
        {"Tab",
         [](frmWorklistEntry &) {
             PressTab();
         }},
        {"click",
         [](frmWorklistEntry &s) {
             ClickOn(s.txtPatientAccession);
         }},
    };
    qint16 nCup = 40;
    for (const auto &[way, leave] : leaves) {
        SCOPED_TRACE(way);
        const QString sCup = QString::number(++nCup);
        const qint32 started = StorePatient(nCup, QStringLiteral("AB") + sCup,
                                            QStringLiteral("Smith"), QStringLiteral("Ann"));
        SetSampleStatus(started, 2);
        frmWorklistEntry &s = OpenScreen();
        TypeInto(s.txtPatientCupNum, sCup);
        leave(s);
        ASSERT_TRUE(ListShown());
        ChooseDupRow(1);

        EXPECT_FALSE(ListShown());
        EXPECT_TRUE(s.fraContainer.Enabled());
        EXPECT_EQ(PanelText(WorklistKind::Patient),
                  sCup + QStringLiteral("|1|AB") + sCup + QStringLiteral("|Smith|Ann|||||"));
        EXPECT_FALSE(s.txtPatientCupNum.Enabled());
        EXPECT_FALSE(s.chkPatientDilution.Enabled());
        EXPECT_TRUE(HasFocus(s.txtPatientAccession));
        EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();

        ClearBox(s.txtPatientLast);
        TypeInto(s.txtPatientLast, QStringLiteral("Jones"));
        Press(s.SScmdSave);
        EXPECT_EQ(StoredText(WorklistKind::Patient, started).section('|', 0, 4),
                  sCup + QStringLiteral("|1|AB") + sCup + QStringLiteral("|Jones|Ann"));
        CloseScreen();
    }
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 3) << "nothing was added";
}

TEST_F(DuplicateCupTest, ANewPatientSavedOnAUsedCupListsThePatientsOnIt)
{
    StoreControl(12, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientAccession, QStringLiteral("P2"));
    TypeInto(s.txtPatientLast, QStringLiteral("Jones"));
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    Press(s.SScmdSave); // straight from the cup box: its leave check does not run

    ASSERT_TRUE(ListShown());
    EXPECT_EQ(s.lblDSCRPnlLabels[0].Caption(), Text(615));
    EXPECT_EQ(s.lblDSCRPnlLabels[3].Caption(), Text(327));
    EXPECT_EQ(DupRows(),
              (QStringList{Row(382, QStringLiteral("P1"), QStringLiteral("Smith, Ann")), NewRow()}))
        << "patients only";
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 1) << "nothing is added before the choice";
}

TEST_F(DuplicateCupTest, TheNewRowAddsASecondPatientOnTheCup)
{
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientAccession, QStringLiteral("P2"));
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    Press(s.SScmdSave);
    ASSERT_TRUE(ListShown());
    ChooseDupRow(2);

    EXPECT_FALSE(ListShown());
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 2);
    EXPECT_EQ(StoredText(WorklistKind::Patient, m_patient).left(13),
              QStringLiteral("12|1|P1|Smith"));
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));
}

TEST_F(DuplicateCupTest, TheExistingRowTakesTheDataTypedAndNothingIsAdded)
{
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientAccession, QStringLiteral("P2"));
    TypeInto(s.txtPatientLast, QStringLiteral("Jones"));
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    Press(s.SScmdSave);
    ASSERT_TRUE(ListShown());
    ChooseDupRow(1);

    EXPECT_EQ(EntryCount(WorklistKind::Patient), 1);
    EXPECT_EQ(StoredText(WorklistKind::Patient, m_patient), QStringLiteral("12|1|P2|Jones|||0|||"));
}

TEST_F(DuplicateCupTest, AChosenEntryThatHasGoneMeanwhileSavesNothing)
{
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientAccession, QStringLiteral("P2"));
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    Press(s.SScmdSave);
    ASSERT_TRUE(ListShown());
    const auto other = Records()->GetPatWLCollab();
    ASSERT_TRUE(other->GoToRec(m_patient));
    other->Delete();

    ChooseDupRow(1);
    EXPECT_EQ(OpenMessageText(), Text(554));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 0);
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));

    // The choice was carried out: the next new patient, its cup box never left, is saved on a
    // used cup without a second list.
    StorePatient(12, QStringLiteral("P3"));
    SaveWithoutLeavingTheCupBox(QStringLiteral("12"), QStringLiteral("P4"));
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 2);
}

TEST_F(DuplicateCupTest, NoListForAnUnusedCupCupZeroOrAnEntryShown)
{
    frmWorklistEntry &s = OpenScreen();
    for (const char *cup : {"13", "0", "000"}) {
        ClearBox(s.txtPatientCupNum);
        TypeInto(s.txtPatientCupNum, QString::fromLatin1(cup));
        FocusOn(s.txtPatientAccession);
        EXPECT_FALSE(ListShown()) << cup;
    }
    Press(s.SScmdNext);
    ASSERT_EQ(s.txtPatientCupNum.Text(), QStringLiteral("12"));
    FocusOn(s.txtPatientCupNum);
    FocusOn(s.txtPatientAccession);
    EXPECT_FALSE(ListShown()) << "an entry shown is not checked";
}

// A listing stands until a cup box is left again: the next new patient whose cup box is never
// left (the cup typed over the one proposed, the focus gone on through a cancelled search) is
// saved on a used cup without a look at the worklist. Leaving the box looks again.
TEST_F(DuplicateCupTest, AListingStandsUntilACupBoxIsLeftAgain)
{
    StorePatient(20, QStringLiteral("P20"));
    SetAutoIncrement(true);
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    FocusOn(s.txtPatientAccession);
    ASSERT_TRUE(ListShown());
    ChooseDupRow(DupRows().size());
    TypeInto(s.txtPatientAccession, QStringLiteral("P3"));
    Press(s.SScmdSave);
    ASSERT_FALSE(ListShown());
    ASSERT_EQ(EntryCount(WorklistKind::Patient), 3);

    SaveWithoutLeavingTheCupBox(QStringLiteral("20"), QStringLiteral("P4")); // over the proposal
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 4);

    TypeText(s.txtPatientCupNum, QStringLiteral("20"));
    FocusOn(s.txtPatientAccession);
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(DupRows().size(), 3);
}

// After the list, the first press of Delete acts: on the entry chosen it asks, on a new entry
// it empties the panel.
TEST_F(DuplicateCupTest, TheFirstDeleteAfterTheListActs)
{
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    FocusOn(s.txtPatientAccession);
    ASSERT_TRUE(ListShown());
    ChooseDupRow(1);
    ASSERT_EQ(s.txtPatientAccession.Text(), QStringLiteral("P1"));
    Press(s.SScmdDelete);
    EXPECT_EQ(OpenMessageText(), Text(76));
    Answer(MsgAnswer::No);
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 1);

    Press(s.SSCmdAdd);
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    FocusOn(s.txtPatientAccession);
    ASSERT_TRUE(ListShown());
    ChooseDupRow(DupRows().size());
    TypeInto(s.txtPatientAccession, QStringLiteral("P9"));
    Press(s.SScmdDelete);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(PanelText(WorklistKind::Patient), QStringLiteral("|1||||||||"));
}

// Enter in the list is OK: the row chosen is carried out.
TEST_F(DuplicateCupTest, EnterInTheListIsOK)
{
    frmWorklistEntry &s = OpenScreen();
    TypeInto(s.txtPatientAccession, QStringLiteral("P2"));
    TypeInto(s.txtPatientCupNum, QStringLiteral("12"));
    Press(s.SScmdSave);
    ASSERT_TRUE(ListShown());
    ASSERT_TRUE(HasFocus(s.lstvDupSampleCupRecs));
    PressKey(s.lstvDupSampleCupRecs, Qt::Key_Return);
    DrainEvents();
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(EntryCount(WorklistKind::Patient), 2) << "the new row, chosen, was added";
}

} // namespace
