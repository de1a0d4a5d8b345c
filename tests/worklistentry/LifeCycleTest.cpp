/*
 * One parameterised fixture runs over the four worklist kinds. Each KindCase holds typed values
 * for two entries and the panel and stored texts expected. The fixture's Enter, EditShown and
 * EmptyPanel switch on the kind to reach that kind's own boxes. SetUp turns auto-increment off,
 * opens the screen and chooses the kind unless it is Patient. Tests check their results through
 * PanelText, StoredText and EntryCount, and take each key with LastKey right after its save.
 */
#include "WorklistEntryFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"

// One whole life of the entries of each kind, as the operator lives it: two entries typed and
// saved, browsed to both ends, one edited, one deleted; and the entries found again after the
// program has closed and reopened the database.

namespace {

struct KindCase
{
    const char *name;
    // The kind runs from 1 to 4. Tests index four-element tables with kind - 1, in the order
    // Patient, Control, Adjustor, Verifier.
    qint32 kind;
    QStringList first;   // typed values of the first entry
    QStringList second;  // and of the second
    QString firstShown;  // the panel showing the first entry
    QString firstEdited; // the first entry as stored after the edit
};

void PrintTo(const KindCase &c, std::ostream *out)
{
    *out << c.name;
}

// firstEdited reflects the change EditShown makes: last name Brown, control level 3, adjustor
// level High, or verifier high range 12.5.
const KindCase KindCases[] = {
    {"Patient",
     WorklistKind::Patient,
     {"11", "ACC11", "Smith", "Ann"},
     {"12", "ACC12", "Jones", "Bob"},
     "11|1|ACC11|Smith|Ann|||||",
     "11|1|ACC11|Brown|Ann||0|||"},
    {"Control",
     WorklistKind::Control,
     {"21", "THYROID", "TH2411", "2"},
     {"22", "TUMOR", "TM2407", "1"},
     "21|1|THYROID|TH2411|2",
     "21|1|THYROID|TH2411|3"},
    {"Adjustor",
     WorklistKind::Adjustor,
     {"31", "TSH", "241", "Low"},
     {"32", "PSA", "244", "High"},
     "31|TSH|241|312|Low",
     "31|TSH|241|312|High"},
    {"Verifier",
     WorklistKind::Verifier,
     {"41", "VER41", "L1", "A", "1.5", "9.75"},
     {"42", "VER42", "L2", "b", "0", "2"},
     "41|1|VER41|L1|A|1.5|9.75",
     "41|1|VER41|L1|A|1.5|12.5"},
};

class LifeCycleTest : public WorklistEntryFixture, public testing::WithParamInterface<KindCase>
{
protected:
    void SetUp() override
    {
        WorklistEntryFixture::SetUp();
        // With auto-increment off, a save leaves the cup empty, which is what EmptyPanel expects.
        SetAutoIncrement(false);
        OpenScreen();
        if (GetParam().kind != WorklistKind::Patient)
            ChooseKind(GetParam().kind);
    }

    void Enter(const QStringList &v)
    {
        // Patient, Control and Adjustor take four values. Every other kind falls to the default
        // and takes six, so those cases list six values.
        switch (GetParam().kind) {
        case WorklistKind::Patient:
            EnterPatient(v[0], v[1], v[2], v[3]);
            break;
        case WorklistKind::Control:
            EnterControl(v[0], v[1], v[2], v[3]);
            break;
        case WorklistKind::Adjustor:
            EnterAdjustor(v[0], v[1], v[2], v[3]);
            break;
        default:
            EnterVerifier(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        }
    }

    // Changes one field of the entry shown.
    void EditShown()
    {
        frmWorklistEntry &s = Screen();
        switch (GetParam().kind) {
        case WorklistKind::Patient:
            ClearBox(s.txtPatientLast);
            TypeInto(s.txtPatientLast, QStringLiteral("Brown"));
            break;
        case WorklistKind::Control:
            // An ASSERT inside a void helper ends only this helper; the test goes on and then
            // fails on the stored text.
            ASSERT_TRUE(Choose(s.cmbControlLevel, QStringLiteral("3")));
            break;
        case WorklistKind::Adjustor:
            ASSERT_TRUE(Choose(s.cmbAdjustorLevel, QStringLiteral("High")));
            break;
        default:
            ClearBox(s.txtVerifierHighRange);
            TypeInto(s.txtVerifierHighRange, QStringLiteral("12.5"));
            break;
        }
    }

    // The panel with nothing typed: Patient, Control and Verifier show 1 in the second field,
    // while Adjustor shows every field empty.
    QString EmptyPanel() const
    {
        switch (GetParam().kind) {
        case WorklistKind::Patient:
            return QStringLiteral("|1||||||||");
        case WorklistKind::Control:
            return QStringLiteral("|1|||");
        case WorklistKind::Adjustor:
            return QStringLiteral("||||");
        default:
            return QStringLiteral("|1|||||");
        }
    }
};

TEST_P(LifeCycleTest, EnterSaveBrowseEditAndDelete)
{
    frmWorklistEntry &s = Screen();
    const qint32 kind = GetParam().kind;

    Enter(GetParam().first);
    Press(s.SScmdSave);
    EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
    EXPECT_EQ(EntryCount(kind), 1);
    EXPECT_EQ(PanelText(kind), EmptyPanel()) << "a saved entry leaves an empty panel";
    const qint32 firstKey = LastKey(kind);

    Enter(GetParam().second);
    Press(s.SScmdSave);
    EXPECT_EQ(EntryCount(kind), 2);
    const qint32 secondKey = LastKey(kind);

    Press(s.SScmdPrevious);
    EXPECT_EQ(PanelText(kind), GetParam().firstShown) << "no entry shown: the first";
    Press(s.SScmdPrevious);
    EXPECT_EQ(PanelText(kind), GetParam().firstShown) << "the first is never passed";
    Press(s.SScmdNext);
    // Two Next presses from the first entry reach the second and stay there. Only the cup field is
    // compared.
    Press(s.SScmdNext);
    EXPECT_EQ(PanelText(kind).section('|', 0, 0), GetParam().second[0])
        << "the last is never passed";

    // Previous from the last entry shows the first. That entry is then edited and saved under its
    // own key, firstKey.
    Press(s.SScmdPrevious);
    EditShown();
    Press(s.SScmdSave);
    EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
    EXPECT_EQ(StoredText(kind, firstKey), GetParam().firstEdited);
    EXPECT_EQ(EntryCount(kind), 2) << "an edit adds nothing";
    EXPECT_EQ(PanelText(kind), EmptyPanel());

    Press(s.SScmdNext);
    Press(s.SScmdDelete);
    // Delete asks first. Yes removes the shown first entry, and StoredText then reports (gone) for
    // its key.
    EXPECT_EQ(OpenMessageText(), Text(76));
    Answer(MsgAnswer::Yes);
    EXPECT_EQ(EntryCount(kind), 1);
    EXPECT_EQ(StoredText(kind, firstKey), QStringLiteral("(gone)"));
    EXPECT_EQ(PanelText(kind), EmptyPanel());

    // Next from the empty panel shows the entry that remains, which is the second.
    Press(s.SScmdNext);
    EXPECT_EQ(PanelText(kind).section('|', 0, 0), GetParam().second[0]);
    EXPECT_NE(StoredText(kind, secondKey), QStringLiteral("(gone)"));
}

TEST_P(LifeCycleTest, EntriesAreFoundAgainAfterTheDatabaseIsReopened)
{
    const qint32 kind = GetParam().kind;
    Enter(GetParam().first);
    Press(Screen().SScmdSave);
    ASSERT_EQ(EntryCount(kind), 1);
    CloseScreen();

    // The screen is closed before the reopen and opened afresh after it, so the entry shown must
    // be read back from the database.
    reopenDatabase();
    OpenScreen();
    if (kind != WorklistKind::Patient)
        ChooseKind(kind);
    Press(Screen().SScmdNext);
    EXPECT_EQ(PanelText(kind), GetParam().firstShown);
}

TEST_P(LifeCycleTest, AnEmptyKindSaysSoOnBrowsingAndChangesNothing)
{
    // Message numbers for an empty kind, indexed by kind - 1.
    const qint32 noEntriesTexts[] = {350, 349, 348, 351};
    Press(Screen().SScmdNext);
    EXPECT_EQ(OpenMessageText(), Text(noEntriesTexts[GetParam().kind - 1]));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(PanelText(GetParam().kind), EmptyPanel());
}

// Entries leave the worklist while the operator browses (the instrument finished them): Previous
// and Next show what is still there, or say the kind has no entries, and never fail.
TEST_P(LifeCycleTest, BrowsingStepsOverEntriesThatLeftTheWorklist)
{
    frmWorklistEntry &s = Screen();
    const qint32 kind = GetParam().kind;
    const QString noEntries = Text(QList<qint32>{350, 349, 348, 351}[kind - 1]);
    Enter(GetParam().first);
    Press(s.SScmdSave);
    const qint32 firstKey = LastKey(kind);
    Enter(GetParam().second);
    Press(s.SScmdSave);
    const qint32 secondKey = LastKey(kind);
    Press(s.SScmdNext);
    ASSERT_EQ(PanelText(kind), GetParam().firstShown);

    // With the first entry shown, the second is taken off, so Next has nowhere to go and keeps the
    // first without a message.
    TakeOffWorklist(kind, secondKey);
    Press(s.SScmdNext);
    EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
    EXPECT_EQ(PanelText(kind), GetParam().firstShown) << "the entry shown is the last one left";

    TakeOffWorklist(kind, firstKey);
    // With nothing left, Previous says so, and the panel is cleared because the entry it showed
    // has gone.
    Press(s.SScmdPrevious);
    EXPECT_EQ(OpenMessageText(), noEntries);
    Answer(MsgAnswer::OK);
    EXPECT_EQ(PanelText(kind), EmptyPanel()) << "the entry shown has gone";

    // A new entry being typed stays when the kind empties under it.
    Enter(GetParam().first);
    Press(s.SScmdSave);
    // The saved entry is taken off and only a cup is typed. Next then finds no entries but keeps
    // the new entry's cup 77.
    TakeOffWorklist(kind, LastKey(kind));
    TextBox *cupBoxes[] = {&s.txtPatientCupNum, &s.txtControlCupNum, &s.txtAdjustorCupNum,
                           &s.txtVerifierCupNum};
    TypeInto(*cupBoxes[kind - 1], QStringLiteral("77"));
    Press(s.SScmdNext);
    EXPECT_EQ(OpenMessageText(), noEntries);
    Answer(MsgAnswer::OK);
    EXPECT_EQ(PanelText(kind).section('|', 0, 0), QStringLiteral("77"));
}

TEST_P(LifeCycleTest, DeleteAnsweredNoOrLeftUnansweredDeletesNothing)
{
    const qint32 kind = GetParam().kind;
    Enter(GetParam().first);
    Press(Screen().SScmdSave);
    Press(Screen().SScmdNext);
    Press(Screen().SScmdDelete);
    // No keeps the entry.
    Answer(MsgAnswer::No);
    EXPECT_EQ(EntryCount(kind), 1);

    // The second question is left unanswered until its own timer fires, which deletes nothing
    // either.
    Press(Screen().SScmdDelete);
    frmMessage *question = OpenMessage();
    ASSERT_NE(question, nullptr);
    emit question->tmrMessage.Elapsed(); // the five seconds are up
    ControlsTest::DrainEvents();
    EXPECT_EQ(EntryCount(kind), 1);
    EXPECT_EQ(PanelText(kind), GetParam().firstShown) << "the entry stays shown";
}

// Each instance is named after its kind through the lambda.
INSTANTIATE_TEST_SUITE_P(Kinds, LifeCycleTest, testing::ValuesIn(KindCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
