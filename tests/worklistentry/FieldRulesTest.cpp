/*
 * Drives the real entry screen through the fixture's key, click and choice helpers. It checks two
 * things: what each text box keeps of typed text, and how Save handles an entry it refuses.
 * Refusal cases are parameterised: they fill a panel and press Save, then compare the single
 * message built from Text(549) and the failing fields' texts. They then answer the message and
 * check that no kind's store gained a row. Further tests cover the order of the verifier ranges
 * under two number formats, and a save whose store write fails partway.
 */
#include "WorklistEntryFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/store/SqlQuery.h"

// The boxes of the panels as the operator types into them, and the check before a save: a
// refused entry shows its message and writes nothing.

using namespace ControlsTest;

namespace {

// box is a pointer to a TextBox member of frmWorklistEntry, so one table can name boxes on every
// panel. kept is the whole text expected after typed has been typed into it.
struct TypingCase
{
    qint32 kind;
    TextBox frmWorklistEntry::*box;
    const char *typed;
    const char *kept;
};

using W = frmWorklistEntry;

// The rows show each box's limits. The birth box keeps nothing of "01/02/1990", the sex box keeps
// only the sex letters, and the verifier high range stops after seven characters.
const TypingCase TypingCases[] = {
    {WorklistKind::Patient, &W::txtPatientCupNum, "12a3x4", "123"},
    {WorklistKind::Patient, &W::txtPatientAccession, "Ab 1%~_'-", "Ab 1%"},
    {WorklistKind::Patient, &W::txtPatientSex, "xQf", "f"},
    {WorklistKind::Patient, &W::txtPatientSex, "M", "M"},
    {WorklistKind::Patient, &W::txtPatientBirth, "01/02/1990", ""},
    {WorklistKind::Patient, &W::txtPatientLast, "O'Neil-Smith %", "O'Neil-Smith %"},
    {WorklistKind::Patient, &W::txtPatientComments, "any text, 100% free", "any text, 100% free"},
    {WorklistKind::Control, &W::txtControlCupNum, "9z9", "99"},
    {WorklistKind::Adjustor, &W::txtAdjustorCupNum, "0.5", "05"},
    {WorklistKind::Verifier, &W::txtVerifierCupNum, "7 7", "77"},
    {WorklistKind::Verifier, &W::txtVerifierAccession, "V~ 2%b", "V~ 2b"},
    {WorklistKind::Verifier, &W::txtVerifierLot, "L 1-2", "L12"},
    {WorklistKind::Verifier, &W::txtVerifierLevel, "-b", "b"},
    {WorklistKind::Verifier, &W::txtVerifierLowRange, "-1,5e.2", "1,5.2"},
    {WorklistKind::Verifier, &W::txtVerifierHighRange, "12345678", "1234567"},
};

class FieldRulesTest : public WorklistEntryFixture
{
protected:
    void SetUp() override
    {
        WorklistEntryFixture::SetUp();
        SetAutoIncrement(false);
        OpenScreen();
    }
};

TEST_F(FieldRulesTest, EveryBoxKeepsOnlyTheKeysItTakesUpToItsLength)
{
    qint32 kind = WorklistKind::Patient;
    for (const TypingCase &c : TypingCases) {
        // The screen opens on the patient panel, so the first kind change comes at the first
        // control row.
        if (c.kind != kind) {
            ChooseKind(c.kind);
            kind = c.kind;
        }
        // Applies the member pointer to this test's screen.
        TextBox &box = Screen().*c.box;
        TypeInto(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.kept)) << box.Name().toStdString();
        // Clears the box so that a later row on the same box, such as the second sex row, starts
        // from empty.
        box.setText(QString());
    }
}

TEST_F(FieldRulesTest, BackspaceDeletesButEnterAndEscapeTypeNothing)
{
    TextBox &cup = Screen().txtPatientCupNum;
    TypeInto(cup, QStringLiteral("12"));
    // Return and Escape add nothing and keep the focus, then Backspace removes the last digit,
    // turning "12" into "1".
    PressKey(cup, Qt::Key_Return);
    PressKey(cup, Qt::Key_Escape);
    PressKey(cup, Qt::Key_Backspace);
    EXPECT_EQ(cup.Text(), QStringLiteral("1"));
    EXPECT_TRUE(HasFocus(cup));
}

TEST_F(FieldRulesTest, EnterInThePatientAccessionMovesOnAsTabWould)
{
    TextBox &accession = Screen().txtPatientAccession;
    TypeInto(accession, QStringLiteral("A1"));
    // Unlike the cup box, Return here moves the focus on to the last name box and keeps the typed
    // text.
    PressKey(accession, Qt::Key_Return);
    DrainEvents();
    EXPECT_EQ(accession.Text(), QStringLiteral("A1"));
    EXPECT_TRUE(HasFocus(Screen().txtPatientLast));
}

// Declared ahead because the fill pointer in RefusalCase names it.
class RefusedEntryTest;

struct RefusalCase
{
    const char *name;
    qint32 kind;
    // What is typed before Save; the rest stays empty.
    void (*fill)(RefusedEntryTest &, frmWorklistEntry &);
    // The failing fields' texts, in the order of the message.
    QList<qint32> failures;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

// The using-declarations make the fixture's protected helpers public, so the fill lambdas, which
// are not members, can call them.
class RefusedEntryTest : public WorklistEntryFixture,
                         public testing::WithParamInterface<RefusalCase>
{
public:
    // The fixture's hands, for the cases' fill functions.
    using WorklistEntryFixture::Choose;
    using WorklistEntryFixture::Tick;
    using WorklistEntryFixture::TypeInto;
};

// failures holds text numbers passed to Text(), so each list also fixes the order in which the
// screen reports its fields. PatientEmpty gets two failures, while PatientCupZero, which has an
// accession typed, gets only the first.
const RefusalCase RefusalCases[] = {
    {"PatientEmpty", WorklistKind::Patient, [](RefusedEntryTest &, W &) {}, {476, 33}},
    {"PatientCupZero",
     WorklistKind::Patient,
     [](RefusedEntryTest &t, W &s) {
         t.TypeInto(s.txtPatientCupNum, QStringLiteral("000"));
         t.TypeInto(s.txtPatientAccession, QStringLiteral("A1"));
     },
     {476}},
    {"PatientDilutionTickedAndZero",
     WorklistKind::Patient,
     [](RefusedEntryTest &t, W &s) {
         t.TypeInto(s.txtPatientCupNum, QStringLiteral("5"));
         t.Tick(s.chkPatientDilution);
         t.TypeInto(s.txtPatientDilution, QStringLiteral("0"));
         t.TypeInto(s.txtPatientAccession, QStringLiteral("A1"));
     },
     {328}},
    {"ControlNothingChosen",
     WorklistKind::Control,
     [](RefusedEntryTest &t, W &s) { t.TypeInto(s.txtControlCupNum, QStringLiteral("5")); },
     {135, 133, 129}},
    {"ControlLevelMissing",
     WorklistKind::Control,
     [](RefusedEntryTest &t, W &s) {
         t.TypeInto(s.txtControlCupNum, QStringLiteral("5"));
         t.Choose(s.cmbControlName, QStringLiteral("TUMOR"));
         t.Choose(s.cmbControlLot, QStringLiteral("TM2407"));
     },
     {129}},
    {"AdjustorEmpty", WorklistKind::Adjustor, [](RefusedEntryTest &, W &) {}, {476, 539, 286, 61}},
    {"VerifierBadRanges",
     WorklistKind::Verifier,
     [](RefusedEntryTest &t, W &s) {
         t.TypeInto(s.txtVerifierCupNum, QStringLiteral("5"));
         t.TypeInto(s.txtVerifierAccession, QStringLiteral("V1"));
         t.TypeInto(s.txtVerifierLot, QStringLiteral("L1"));
         t.TypeInto(s.txtVerifierLevel, QStringLiteral("A"));
         t.TypeInto(s.txtVerifierLowRange, QStringLiteral("1,5"));
         t.TypeInto(s.txtVerifierHighRange, QStringLiteral("2..5"));
     },
     {605, 599}},
    {"VerifierEmpty", WorklistKind::Verifier, [](RefusedEntryTest &, W &) {}, {476, 33, 603, 600}},
};

TEST_P(RefusedEntryTest, ShowsEveryFailingFieldInOneMessageAndWritesNothing)
{
    SetAutoIncrement(false);
    frmWorklistEntry &s = OpenScreen();
    const qint32 kind = GetParam().kind;
    // The screen opens on the patient panel, so only the other kinds need choosing.
    if (kind != WorklistKind::Patient)
        ChooseKind(kind);
    GetParam().fill(*this, s);
    // Read before Save so the test can check afterwards that the refusal left every field as it
    // was typed.
    const QString panel = PanelText(kind);

    Press(s.SScmdSave);
    // For example, failures {476, 33} give Text(549) + " " + Text(476) + ", " + Text(33).
    QString expected = Text(549);
    for (qsizetype i = 0; i < GetParam().failures.size(); ++i)
        expected +=
            (i == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + Text(GetParam().failures[i]);
    EXPECT_EQ(OpenMessageText(), expected);
    // The message's title label must carry the same text as its body.
    EXPECT_EQ(OpenMessage()->lblTitle.Caption(), expected);
    EXPECT_FALSE(s.Enabled()) << "the screen waits for the answer";
    EXPECT_TRUE(s.bErrorFlag);
    Answer(MsgAnswer::OK);

    EXPECT_TRUE(s.Enabled());
    // Checks all four kinds, so a refusal that wrote to another kind's store would also fail the
    // test.
    for (qint32 k = WorklistKind::Patient; k <= WorklistKind::Verifier; ++k)
        EXPECT_EQ(EntryCount(k), 0);
    EXPECT_EQ(PanelText(kind), panel) << "the typed entry stays for correcting";
}

INSTANTIATE_TEST_SUITE_P(Entries, RefusedEntryTest, testing::ValuesIn(RefusalCases),
                         [](const auto &info) { return std::string(info.param.name); });

// numberFormat goes to SetFormats and decides whether the ranges are typed with a decimal point or
// a comma. refused tells whether Save must show the order message.
struct RangeOrderCase
{
    const char *name;
    qint32 numberFormat;
    const char *low;
    const char *high;
    bool refused;
};

void PrintTo(const RangeOrderCase &c, std::ostream *out)
{
    *out << c.name;
}

class VerifierRangeOrderTest : public WorklistEntryFixture,
                               public testing::WithParamInterface<RangeOrderCase>
{};

// With both ends given, a low range above the high range is refused, as control entry refuses
// inverted limits, naming both fields; a range with one end given keeps the other open.
TEST_P(VerifierRangeOrderTest, ALowRangeAboveTheHighRangeIsRefusedNamingBoth)
{
    const RangeOrderCase &c = GetParam();
    SetAutoIncrement(false);
    SetFormats(1, c.numberFormat);
    frmWorklistEntry &s = OpenScreen();
    ChooseKind(WorklistKind::Verifier);
    EnterVerifier(QStringLiteral("5"), QStringLiteral("V1"), QStringLiteral("L1"),
                  QStringLiteral("A"), QString::fromLatin1(c.low), QString::fromLatin1(c.high));
    Press(s.SScmdSave);
    if (c.refused) {
        // The message names only the order failure, after the same Text(549) header.
        EXPECT_EQ(OpenMessageText(),
                  Text(549) + QLatin1Char(' ') + QStringLiteral("Low Range is above High Range"));
        Answer(MsgAnswer::OK);
        EXPECT_EQ(EntryCount(WorklistKind::Verifier), 0);
    } else {
        // No open message means the save went through, and the one verifier row confirms it.
        EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
        EXPECT_EQ(EntryCount(WorklistKind::Verifier), 1);
    }
}

// As texts, "1.25" against "12.5" would compare the wrong way, but as numbers they are in order.
// "0,5" above "0,49" is refused only because format 2 reads the comma as the decimal separator.
INSTANTIATE_TEST_SUITE_P(
    Ranges, VerifierRangeOrderTest,
    testing::Values(RangeOrderCase{"LowAboveHigh", 1, "20", "10.5", true},
                    RangeOrderCase{"OrderedAsNumbersNotAsTexts", 1, "1.25", "12.5", false},
                    RangeOrderCase{"EqualEnds", 1, "10.5", "10.5", false},
                    RangeOrderCase{"DecimalCommaAbove", 2, "0,5", "0,49", true},
                    RangeOrderCase{"HighAlone", 1, "", "5", false},
                    RangeOrderCase{"LowAlone", 1, "5", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FieldRulesTest, EmptyOptionalFieldsNeverRefuseASave)
{
    EnterPatient(QStringLiteral("3"), QStringLiteral("A3"));
    Press(Screen().SScmdSave);
    EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
    // The stored row "3|1|A3||||0|||" has the cup and accession filled, the empty optional fields
    // stored empty and one field stored as 0.
    EXPECT_EQ(StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)),
              QStringLiteral("3|1|A3||||0|||"));
}

// The store refuses the control lot (it was removed after it was chosen): the whole save is
// refused, and a corrected save later writes the entry once, without what was set before.
TEST_F(FieldRulesTest, ASaveThatFailsHalfwayWritesNothing)
{
    // Marks the reported error as expected; TakeErrors below collects it.
    m_bErrorsExpected = true;
    frmWorklistEntry &s = Screen();
    ChooseKind(WorklistKind::Control);
    EnterControl(QStringLiteral("8"), QStringLiteral("ANEMIA"), QStringLiteral("AN2409"),
                 QStringLiteral("1"));
    // The delete runs straight on the database behind the screen, so the combo boxes still show
    // the removed name.
    SqlQuery(database(), QStringLiteral("DELETE FROM Controls WHERE Controls_Name = 'ANEMIA'"))
        .exec();

    Press(s.SScmdSave);
    EXPECT_EQ(EntryCount(WorklistKind::Control), 0);
    const QList<ReportedError> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    // The source ends with the call chain, innermost first: the click called Add_Record, which
    // called Save_Record, where the failure came up.
    EXPECT_TRUE(errors[0].source.endsWith(
        QStringLiteral("|frmWorklistEntry::Save_Record|frmWorklistEntry::Add_Record"
                       "|frmWorklistEntry::SScmdSave_Click")))
        << errors[0].source.toStdString();
    EXPECT_EQ(PanelText(WorklistKind::Control), QStringLiteral("8|1|ANEMIA|AN2409|1"))
        << "the panel keeps what was typed";

    // ASSERT stops the test if the lists no longer offer these choices, because the second save
    // would then prove nothing.
    ASSERT_TRUE(Choose(s.cmbControlName, QStringLiteral("THYROID")));
    ASSERT_TRUE(Choose(s.cmbControlLot, QStringLiteral("TH2411")));
    ASSERT_TRUE(Choose(s.cmbControlLevel, QStringLiteral("3")));
    Press(s.SScmdSave);
    EXPECT_EQ(EntryCount(WorklistKind::Control), 1);
    // Level 3 comes from the second set of choices rather than the 1 of the failed save.
    EXPECT_EQ(StoredText(WorklistKind::Control, LastKey(WorklistKind::Control)),
              QStringLiteral("8|1|THYROID|TH2411|3"));
    EXPECT_TRUE(TakeErrors().isEmpty());
}

} // namespace
