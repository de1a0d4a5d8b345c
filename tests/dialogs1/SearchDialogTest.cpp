/*
 * Checks the search dialog for each search type. It covers which rows and fields it shows, which
 * keys each field takes, what SearchCriteria reports on Search, Cancel, Esc or a window-manager
 * close, and the tab order. SearchTypes holds the expected rows of each type and drives a
 * parameterised suite. The fixture's Open prepares a dialog with SetCaptions, fills its test list
 * and shows it active, recording each SearchCriteria emission as a Criteria. Typing goes through
 * real key events so the fields' own key filters run.
 */
#include "DialogsFixture.h"

#include "dialogs/frmSearch.h"

#include <vector>

using namespace ControlsTest;

namespace {

// A field of a search type as the operator sees it: caption text number, most characters
// (0: no limit on what may be pasted), width, and whether the test list stands in its place.
struct ShownField
{
    // Position in txtSearchField and lblSearchField. Rows that are not listed must be hidden with
    // an empty caption.
    qint16 index;
    qint32 caption;
    // The expected MaxLength. It is 0 both where anything may be entered and where the keys alone
    // hold a limit, as with the kit lot of type 4.
    qint32 maxLength;
    double width;
    // When true, cboTests must be shown at this field's left and top, with the field itself
    // hidden.
    bool testList;
};

struct ShownType
{
    qint32 type;
    qint32 title;
    std::vector<ShownField> fields;
};

// Lets gtest print a parameter as its type number instead of raw bytes.
void PrintTo(const ShownType &c, std::ostream *out)
{
    *out << "search type " << c.type;
}

// Widths in twips: Cup for the short row-0 field that most types have, and Full for the rest.
constexpr double Cup = 500;
constexpr double Full = 2775;

const std::vector<ShownType> &SearchTypes()
{
    // Types 5, 6 and 7 follow types 0, 1 and 2, with a test list either added as a row or put in
    // place of one. Type 4 has only two rows.
    static const std::vector<ShownType> types = {
        {0,
         395,
         {{0, 473, 3, Cup, false},
          {1, 30, 20, Full, false},
          {2, 392, 30, Full, false},
          {3, 388, 30, Full, false}}},
        {1, 67, {{0, 473, 3, Cup, false}, {1, 539, 4, Full, false}, {2, 64, 4, Full, false}}},
        {2, 141, {{0, 473, 3, Cup, false}, {1, 135, 0, Full, false}, {2, 132, 0, Full, false}}},
        {3,
         607,
         {{0, 473, 3, Cup, false},
          {1, 30, 20, Full, false},
          {2, 602, 8, Full, false},
          {3, 600, 1, Full, false}}},
        {4, 289, {{0, 539, 4, Full, false}, {1, 284, 0, Full, false}}},
        {5,
         395,
         {{0, 473, 3, Cup, false},
          {1, 30, 20, Full, false},
          {2, 392, 30, Full, false},
          {3, 388, 30, Full, false},
          {4, 389, 20, Full, false},
          {5, 539, 0, Full, true},
          {6, 402, 30, Full, false}}},
        {6, 67, {{0, 473, 3, Cup, false}, {1, 539, 0, Full, true}, {2, 64, 4, Full, false}}},
        {7,
         141,
         {{0, 473, 3, Cup, false},
          {1, 135, 0, Full, false},
          {2, 132, 0, Full, false},
          {3, 539, 0, Full, true}}},
    };
    return types;
}

// Types key by key, characters beyond ASCII too (as a keyboard layout would send them).
void TypeAny(Control &control, const QString &text)
{
    // Iterates UTF-16 units, so a character outside the basic plane would go out as two events.
    for (const QChar ch : text) {
        // ASCII goes through keyClick with its key. Anything else is sent as text with
        // Qt::Key_unknown, so only the field's text filter decides whether it is kept.
        if (ch.unicode() < 0x80)
            QTest::keyClick(WidgetOf(control), ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, WidgetOf(control), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
    }
}

// The event of one dialog.
struct Criteria
{
    bool bCancel = false;
    // The signal's seven strings, s1 to s7, in order.
    QStringList fields;
    // The value of IsLoaded at the time of emission.
    bool stillLoaded = false;
};

class SearchDialogTest : public DialogsFixture
{
protected:
    // A new dialog prepared for the type and shown as the screens show it.
    QPointer<frmSearch> Open(qint32 enSearchType, const QStringList &tests = {})
    {
        QPointer<frmSearch> dialog = new frmSearch;
        // The dialog is the context object, so the connection ends with it. The lambda copies the
        // QPointer to read IsLoaded when the signal arrives.
        QObject::connect(
            dialog, &frmSearch::SearchCriteria, dialog,
            [this, dialog](bool bCancel, const QString &s1, const QString &s2, const QString &s3,
                           const QString &s4, const QString &s5, const QString &s6,
                           const QString &s7) {
                reported.push_back({bCancel, {s1, s2, s3, s4, s5, s6, s7}, dialog->IsLoaded()});
            });
        // Lays out the rows for the type before the list is filled and before the dialog is shown.
        dialog->SetCaptions(enSearchType);
        // Cleared first so the list holds only the tests given.
        dialog->cboTests.Clear();
        for (const QString &test : tests)
            dialog->cboTests.AddItem(test);
        // Shown active so that key events and focus checks reach it.
        ShowActive(*dialog);
        return dialog;
    }

    // One entry for each SearchCriteria; tests clear it between cases.
    std::vector<Criteria> reported;
};

class SearchTypeTest : public SearchDialogTest, public testing::WithParamInterface<ShownType>
{};

TEST_P(SearchTypeTest, ShowsTheFieldsOfItsType)
{
    const ShownType &type = GetParam();
    QPointer<frmSearch> dialog = Open(type.type);
    EXPECT_EQ(dialog->lblTitle.Caption(), Text(type.title));
    EXPECT_EQ(dialog->lblSearchCriterias.Caption(), Text(630));
    EXPECT_EQ(dialog->SScmdSearch.Caption(), Text(485));
    EXPECT_EQ(dialog->SScmdCancel.Caption(), Text(102));

    bool testList = false;
    // All seven slots are checked, whether listed or not.
    for (qint16 index = 0; index < 7; ++index) {
        SCOPED_TRACE(testing::Message() << "field " << index);
        TextBox &field = dialog->txtSearchField[index];
        const auto listed = std::find_if(type.fields.begin(), type.fields.end(),
                                         [index](const auto &f) { return f.index == index; });
        if (listed == type.fields.end()) {
            EXPECT_FALSE(field.Visible());
            EXPECT_TRUE(dialog->lblSearchField[index].Caption().isEmpty());
            continue;
        }
        EXPECT_EQ(dialog->lblSearchField[index].Caption(), Text(listed->caption));
        // Rows sit 720 twips apart starting at 1200, so row 3 is at 3360.
        EXPECT_EQ(dialog->lblSearchField[index].Top(), 1200 + 720 * index);
        EXPECT_EQ(field.Top(), 1200 + 720 * index);
        if (listed->testList) {
            testList = true;
            EXPECT_FALSE(field.Visible());
            EXPECT_TRUE(dialog->cboTests.Visible());
            EXPECT_EQ(dialog->cboTests.Left(), field.Left());
            EXPECT_EQ(dialog->cboTests.Top(), field.Top());
            continue;
        }
        EXPECT_TRUE(field.Visible());
        EXPECT_EQ(field.MaxLength(), listed->maxLength);
        EXPECT_EQ(field.Width(), listed->width);
    }
    // The list is shown exactly when one row of the type uses it.
    EXPECT_EQ(dialog->cboTests.Visible(), testList);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, SearchTypeTest, testing::ValuesIn(SearchTypes()),
                         [](const testing::TestParamInfo<ShownType> &info) {
                             // Names each instance TypeN after its type number.
                             return "Type" + std::to_string(info.param.type);
                         });

TEST_F(SearchDialogTest, EachFieldTakesOnlyItsKeysUpToItsLength)
{
    struct Case
    {
        qint32 type;
        qint16 field;
        const char *typed;
        const char *kept;
    };
    // Each case types a string and expects what the field keeps. Type 0 field 0 drops the letter
    // of "12a34" and stops at three digits, giving "123". Type 0 field 1 drops '-', '.' and the
    // non-ASCII letter. Type 3 field 3 holds one character and refuses '0' in an empty field.
    const Case cases[] = {
        {0, 0, "12a34", "123"},
        {0, 1, "Ab 1-x.", "Ab 1x"},
        {0, 1, "M\xc3\xbcller", "Mller"},
        {0, 2, "O'Brien-Smith, Jr. the third of that name", "O'Brien-Smith, Jr. the third o"},
        {1, 1, "A1-b2c", "A1b2"},
        {1, 2, "12a345", "1234"},
        {2, 1, "Any control; name #1 (lot 42) and more text",
         "Any control; name #1 (lot 42) and more text"},
        {3, 2, "AB-12cd34x", "AB12cd34"},
        {3, 3, "0", ""},
        {3, 3, "05", "5"},
        {3, 3, "a7", "a"},
        {4, 0, "x9-Y2Z", "x9Y2"},
        {4, 1, "1 2", "1 2"},
        {4, 1, "1a 23", "1 2"},
        {5, 4, "ID-0042/7 with more than twenty", "ID-0042/7 with more "},
        {6, 2, "12a345", "1234"},
        {7, 2, "Lot 7 & co", "Lot 7 & co"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " field " << c.field << " '" << c.typed << "'");
        QPointer<frmSearch> dialog = Open(c.type);
        TextBox &field = dialog->txtSearchField[c.field];
        Focus(field);
        // Decoded from UTF-8 so the non-ASCII case arrives as one character.
        TypeAny(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.kept));
        dialog->Unload();
    }
}

TEST_F(SearchDialogTest, BackspacePassesInAFullField)
{
    struct Case
    {
        qint32 type;
        qint16 field;
        const char *full;
    };
    // Each case fills the field to its limit. Backspace must still get through, and one new key
    // must then fit again.
    for (const Case &c : {Case{0, 0, "123"}, Case{3, 3, "7"}, Case{4, 1, "1 2"}}) {
        SCOPED_TRACE(c.full);
        QPointer<frmSearch> dialog = Open(c.type);
        TextBox &field = dialog->txtSearchField[c.field];
        Focus(field);
        TypeText(field, QString::fromLatin1(c.full));
        ASSERT_EQ(field.Text(), QString::fromLatin1(c.full));
        PressKey(field, Qt::Key_Backspace);
        TypeText(field, QStringLiteral("9"));
        EXPECT_EQ(field.Text(), QString::fromLatin1(c.full).chopped(1) + QLatin1Char('9'));
        dialog->Unload();
    }
}

TEST_F(SearchDialogTest, TheKitLotIsHeldToThreeCharactersByTheKeysAlone)
{
    QPointer<frmSearch> dialog = Open(4);
    TextBox &lot = dialog->txtSearchField[1];
    // There is no MaxLength, so the three-character limit comes from the key filter alone.
    EXPECT_EQ(lot.MaxLength(), 0);
    // setText bypasses the keys, so the field can hold five characters.
    lot.setText(QStringLiteral("12345"));
    Focus(lot);
    // Two characters are selected, which a typed key would replace, and the key is still refused.
    lot.setSelStart(0);
    lot.setSelLength(2);
    TypeText(lot, QStringLiteral("9"));
    EXPECT_EQ(lot.Text(), QStringLiteral("12345")) << "refused even over a selection";
}

TEST_F(SearchDialogTest, SearchReportsTheFieldsAsTheyStandAndTheChosenTest)
{
    struct Case
    {
        qint32 type;
        qint16 testField;
    };
    // Pairs of a search type and the row where its test list stands.
    for (const Case &c : {Case{5, 5}, Case{6, 1}, Case{7, 3}}) {
        for (const bool choose : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " choose " << choose);
            reported.clear();
            // Two tests in the list, with "FT4" at index 1.
            QPointer<frmSearch> dialog =
                Open(c.type, {QStringLiteral("TSH"), QStringLiteral("FT4")});
            // Seven empty strings. Hidden fields and the list's row stay empty unless a test is
            // chosen.
            QStringList expected(7);
            for (qint16 index = 0; index < 7; ++index) {
                TextBox &field = dialog->txtSearchField[index];
                if (!field.Visible())
                    continue;
                Focus(field);
                // The expected text is read back from the field, so it holds whatever the key
                // filter kept, spaces included. The report must match it exactly.
                TypeText(field, index == 0 ? QStringLiteral("12") : QStringLiteral(" 7 "));
                expected[index] = field.Text();
            }
            if (choose) {
                // Choosing a test puts its text at the list's row; without a choice that row
                // reports empty.
                dialog->cboTests.setListIndex(1);
                expected[c.testField] = QStringLiteral("FT4");
            }
            ClickOn(dialog->SScmdSearch);

            // Exactly one report, not a cancel, raised while the dialog is loaded; the dialog
            // unloads afterwards.
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_FALSE(reported[0].bCancel);
            EXPECT_EQ(reported[0].fields, expected);
            EXPECT_TRUE(reported[0].stillLoaded);
            EXPECT_TRUE(!dialog || !dialog->IsLoaded());
        }
    }
}

TEST_F(SearchDialogTest, SearchWithNothingEnteredAndCancelReportSevenEmptyTexts)
{
    struct Case
    {
        bool fill;
        bool cancel;
    };
    // The cases are a search with nothing entered, a cancel after typing and a cancel with nothing
    // entered.
    for (const Case &c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << " cancel " << c.cancel);
        reported.clear();
        QPointer<frmSearch> dialog = Open(0);
        if (c.fill) {
            Focus(dialog->txtSearchField[1]);
            TypeText(dialog->txtSearchField[1], QStringLiteral("ACC1"));
        }
        ClickOn(c.cancel ? dialog->SScmdCancel : dialog->SScmdSearch);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].bCancel, c.cancel);
        // Seven empty strings in every case: Cancel drops whatever was typed, and an empty search
        // reports the same.
        EXPECT_EQ(reported[0].fields, QStringList(7));
        EXPECT_TRUE(!dialog || !dialog->IsLoaded());
    }
}

// The dialog has no title bar and no close box: Esc, and a close the window manager makes all
// the same (Alt+F4, a close request), are its Cancel, typed criteria and all.
TEST_F(SearchDialogTest, EscAndTheWindowManagersCloseAreItsCancel)
{
    for (const bool bEscape : {true, false}) {
        SCOPED_TRACE(bEscape ? "Esc" : "closed");
        reported.clear();
        QPointer<frmSearch> dialog = Open(0);
        Focus(dialog->txtSearchField[2]);
        TypeText(dialog->txtSearchField[2], QStringLiteral("Taylor"));
        if (bEscape)
            PressKey(dialog->txtSearchField[2], Qt::Key_Escape);
        else
            WindowOf(*dialog)->close();
        // Drained because the close may be answered through queued events.
        DrainEvents();
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_TRUE(reported[0].bCancel);
        // The typed "Taylor" is not reported.
        EXPECT_EQ(reported[0].fields, QStringList(7));
        EXPECT_TRUE(reported[0].stillLoaded) << "raised while the dialog is loaded";
        EXPECT_TRUE(!dialog || !dialog->IsLoaded());
    }
}

TEST_F(SearchDialogTest, AnUnknownTypeShowsOnlyTheInstructionAndTheButtons)
{
    // One value below and one above the known types 0 to 7.
    for (const qint32 type : {-1, 8}) {
        SCOPED_TRACE(type);
        QPointer<frmSearch> dialog = Open(type);
        EXPECT_TRUE(dialog->lblTitle.Caption().isEmpty());
        EXPECT_EQ(dialog->lblSearchCriterias.Caption(), Text(630));
        EXPECT_EQ(dialog->SScmdSearch.Caption(), Text(485));
        EXPECT_EQ(dialog->SScmdCancel.Caption(), Text(102));
        for (qint16 index = 0; index < 7; ++index) {
            EXPECT_FALSE(dialog->txtSearchField[index].Visible()) << index;
            EXPECT_TRUE(dialog->lblSearchField[index].Caption().isEmpty()) << index;
        }
        EXPECT_FALSE(dialog->cboTests.Visible());
        dialog->Unload();
    }
}

// The test list takes the place of its row's field in the order too.
TEST_F(SearchDialogTest, SearchHoldsTheFocusAndTheCupNumberComesLastInTheTabOrder)
{
    QPointer<frmSearch> dialog = Open(5, {QStringLiteral("TSH")});
    EXPECT_TRUE(HasFocus(dialog->SScmdSearch));
    // Expected focus after each Tab from Search: Cancel, rows 1 to 4, the list in row 5, row 6,
    // the cup number in row 0, then back to Search.
    const std::vector<Control *> order = {
        &dialog->SScmdCancel,       &dialog->txtSearchField[1], &dialog->txtSearchField[2],
        &dialog->txtSearchField[3], &dialog->txtSearchField[4], &dialog->cboTests,
        &dialog->txtSearchField[6], &dialog->txtSearchField[0], &dialog->SScmdSearch};
    for (Control *next : order) {
        PressTab();
        EXPECT_TRUE(HasFocus(*next)) << next->Name().toStdString() << "(" << next->Index() << ")";
    }
}

TEST_F(SearchDialogTest, TheStringTableIsCreatedWhenNoSessionMadeIt)
{
    // Drops the shared string table to see that opening the dialog creates it.
    g_objStringTable.reset();
    QPointer<frmSearch> dialog = Open(4);
    ASSERT_TRUE(g_objStringTable);
    // Captions still come out as text 289 from the table the dialog created.
    EXPECT_EQ(dialog->lblTitle.Caption(), Text(289));
}

} // namespace
