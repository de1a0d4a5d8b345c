#include "platform/controls/TextBox.h"
#include "ControlsTestHelpers.h"

#include <QImage>
#include <QLineEdit>
#include <QPointer>

using namespace ControlsTest;

namespace {

// A key rule as the screens write them: upper-case letters, digits kept, anything else dropped.
class EntryForm : public Form
{
public:
    EntryForm() : Form(QStringLiteral("frmEntry")), txtCode(this, QStringLiteral("txtCode"))
    {
        connect(&txtCode, &Control::KeyPress, this, &EntryForm::txtCode_KeyPress);
        connect(&txtCode, &TextBox::Change, this, [this] { ++changes; });
    }

    TextBox txtCode;
    QList<qint16> keysSeen;
    int changes = 0;

private:
    void txtCode_KeyPress(qint16 &KeyAscii)
    {
        keysSeen.append(KeyAscii);
        const QChar typed(static_cast<char16_t>(KeyAscii));
        if (typed.isLower())
            KeyAscii = static_cast<qint16>(typed.toUpper().unicode());
        else if (!typed.isDigit() && typed.isPrint())
            KeyAscii = 0;
    }
};

// A box the operator is not in: its form is not the active one.
class NoteForm : public Form
{
public:
    NoteForm() : Form(QStringLiteral("frmNote")), txtNote(this, QStringLiteral("txtNote"))
    {
        txtNote.Move(0, 0, 1500, 375);
    }

    TextBox txtNote;
};

// A number box whose rule drops every key but digits and Backspace, on a form that sees the
// release of every key, as the kits screen does.
class LimitForm : public Form
{
public:
    LimitForm() : Form(QStringLiteral("frmLimit")), txtLimit(this, QStringLiteral("txtLimit"))
    {
        setKeyPreview(true);
        connect(&txtLimit, &Control::KeyPress, this, [](qint16 &KeyAscii) {
            if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9'))
                KeyAscii = 0;
        });
    }

    TextBox txtLimit;
    QList<qint16> keysUp;

protected:
    void Form_KeyUp(qint16 &KeyCode, qint16) override { keysUp.append(KeyCode); }
};

class TextBoxTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new EntryForm;
        ShowActive(*form);
        Focus(form->txtCode);
    }

    QPointer<EntryForm> form;
};

TEST_F(TextBoxTest, KeyPressDiscardsKeysSetToZeroAndTypesChangedKeys)
{
    struct Case
    {
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {
        {"ab12", "AB12"},
        {"a-b c", "ABC"},
        {"%%%", ""},
        {"7x", "7X"},
    };
    for (const Case &c : cases) {
        form->txtCode.setText(QString());
        TypeText(form->txtCode, QString::fromLatin1(c.typed));
        EXPECT_EQ(form->txtCode.Text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(TextBoxTest, KeyPressSeesControlCharactersButNotNavigationKeys)
{
    TypeText(form->txtCode, QStringLiteral("1"));
    form->keysSeen.clear();
    PressKey(form->txtCode, Qt::Key_Backspace);
    PressKey(form->txtCode, Qt::Key_V, Qt::ControlModifier);
    PressKey(form->txtCode, Qt::Key_Left);
    PressKey(form->txtCode, Qt::Key_Delete);
    PressKey(form->txtCode, Qt::Key_Home);
    EXPECT_EQ(form->keysSeen, (QList<qint16>{8, 22}));
    EXPECT_EQ(form->txtCode.Text(), QString()) << "Backspace passed the rule";
}

// Ctrl+A selects the box's text whatever its key rule, so what is typed next replaces it; the
// form never sees it as the letter A, whichever key is let go first.
TEST_F(TextBoxTest, CtrlASelectsAllAndIsNoLetter)
{
    auto *limits = new LimitForm;
    ShowActive(*limits);
    for (const Qt::KeyboardModifiers release : {Qt::ControlModifier, Qt::NoModifier}) {
        limits->txtLimit.setText(QStringLiteral("42"));
        Focus(limits->txtLimit);
        limits->keysUp.clear();
        QTest::keyPress(WidgetOf(limits->txtLimit), Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(WidgetOf(limits->txtLimit), Qt::Key_A, release);
        EXPECT_EQ(limits->txtLimit.SelLength(), 2);
        TypeText(limits->txtLimit, QStringLiteral("7"));
        EXPECT_EQ(limits->txtLimit.Text(), QStringLiteral("7"));
        EXPECT_FALSE(limits->keysUp.contains(qint16('A')));
    }
    limits->Unload();
}

TEST_F(TextBoxTest, TextSetByTheProgramIsNotFilteredButRaisesChange)
{
    form->changes = 0;
    form->txtCode.setText(QStringLiteral("lower-case, as stored"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("lower-case, as stored"));
    EXPECT_TRUE(form->keysSeen.isEmpty());
    EXPECT_EQ(form->changes, 1);
    form->txtCode.setText(QStringLiteral("lower-case, as stored"));
    EXPECT_EQ(form->changes, 1) << "the same text is no change";
}

TEST_F(TextBoxTest, MaxLengthStopsTypingButKeepsLongerTextFromTheProgram)
{
    form->txtCode.setMaxLength(3);
    TypeText(form->txtCode, QStringLiteral("12345"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("123"));

    form->txtCode.setText(QStringLiteral("123456"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("123456"));
    TypeText(form->txtCode, QStringLiteral("7"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("123456"));

    form->txtCode.setText(QStringLiteral("1"));
    TypeText(form->txtCode, QStringLiteral("2345"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("123"));
}

TEST_F(TextBoxTest, ShorteningProgramTextBelowMaxLengthRestoresTheLimit)
{
    form->txtCode.setMaxLength(3);
    form->txtCode.setText(QStringLiteral("12345"));
    form->txtCode.setSelStart(5);
    for (int i = 0; i < 3; ++i)
        PressKey(form->txtCode, Qt::Key_Backspace);
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("12"));
    TypeText(form->txtCode, QStringLiteral("345"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("123"));
}

TEST_F(TextBoxTest, SelectionBeyondTheTextStopsAtItsEndAndTypingReplacesIt)
{
    form->txtCode.setText(QStringLiteral("1"));
    form->txtCode.setSelStart(0);
    form->txtCode.setSelLength(9999);
    EXPECT_EQ(form->txtCode.SelStart(), 0);
    EXPECT_EQ(form->txtCode.SelLength(), 1);
    EXPECT_EQ(form->txtCode.SelText(), QStringLiteral("1"));
    TypeText(form->txtCode, QStringLiteral("5"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("5"));
}

TEST_F(TextBoxTest, LockedBoxTakesNoTyping)
{
    form->txtCode.setText(QStringLiteral("12"));
    form->txtCode.setLocked(true);
    TypeText(form->txtCode, QStringLiteral("3"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("12"));
}

TEST_F(TextBoxTest, MultiLineBoxKeepsItsTextKeyRuleAndLimit)
{
    form->txtCode.setText(QStringLiteral("ab"));
    form->txtCode.setMultiLine(true);
    form->txtCode.setMaxLength(4);
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("ab"));
    form->txtCode.setSelStart(2);
    TypeText(form->txtCode, QStringLiteral("c-d9"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("abCD"));
}

// A long text the program puts in a box the operator is not in shows its start; in the box the
// operator types in, the cursor stays at the end to go on typing.
TEST_F(TextBoxTest, ALongTextShowsItsStartUnlessTheOperatorIsTypingThere)
{
    QPointer<NoteForm> notes = new NoteForm;
    notes->Load();
    const QString longText =
        QStringLiteral("The start of a comment far longer than the box is wide");
    notes->txtNote.setText(longText);
    auto *note = qobject_cast<QLineEdit *>(WidgetOf(notes->txtNote));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(notes->txtNote.SelStart(), 0);
    EXPECT_EQ(note->cursorPosition(), 0) << "the box scrolls to show its cursor";

    form->txtCode.setText(QStringLiteral("12"));
    TypeText(form->txtCode, QStringLiteral("3"));
    EXPECT_EQ(form->txtCode.Text(), QStringLiteral("123"));
}

// Two boxes that select their whole text when entered, as the screens' GotFocus handlers do.
class SelectingForm : public Form
{
public:
    SelectingForm()
        : Form(QStringLiteral("frmSelecting")), txtFirst(this, QStringLiteral("txtFirst")),
          txtMean(this, QStringLiteral("txtMean"))
    {
        txtFirst.Move(0, 0, 1500, 375);
        txtMean.Move(0, 600, 1500, 375);
        connect(&txtMean, &Control::GotFocus, this, [this] {
            txtMean.setSelStart(0);
            txtMean.setSelLength(static_cast<qint32>(txtMean.Text().size()));
        });
    }

    TextBox txtFirst;
    TextBox txtMean;
};

// Entered by a click or by Tab, the box holds the selection its GotFocus made, so typing
// replaces the text; a click in a box that has the focus already places the caret.
TEST_F(TextBoxTest, ASelectionMadeOnEnteringSurvivesTheClickThatEntered)
{
    QPointer<SelectingForm> boxes = new SelectingForm;
    ShowActive(*boxes);
    for (const bool bByClick : {true, false}) {
        boxes->txtMean.setText(QStringLiteral("220"));
        Focus(boxes->txtFirst);
        if (bByClick)
            ClickOn(boxes->txtMean);
        else
            PressKey(boxes->txtFirst, Qt::Key_Tab);
        EXPECT_EQ(boxes->txtMean.SelLength(), 3) << (bByClick ? "click" : "tab");
        TypeText(boxes->txtMean, QStringLiteral("230.5"));
        EXPECT_EQ(boxes->txtMean.Text(), QStringLiteral("230.5")) << (bByClick ? "click" : "tab");
    }
    ClickOn(boxes->txtMean);
    EXPECT_EQ(boxes->txtMean.SelLength(), 0) << "a click inside the box only moves the caret";
}

// While another window has the keyboard, the box keeps what is selected in it, as a desktop's edit
// box does, however often the keyboard comes and goes before it is back: typing then replaces the
// selection. Text the program put in meanwhile is not selected by that.
TEST_F(TextBoxTest, TheSelectionStaysWhileAnotherWindowHasTheKeyboard)
{
    QWidget elsewhere;
    elsewhere.show();
    QPointer<SelectingForm> boxes = new SelectingForm;
    ShowActive(*boxes);
    QWidget *window = WindowOf(*boxes);
    for (const bool bTextChanged : {false, true}) {
        boxes->txtMean.setText(QStringLiteral("220"));
        Focus(boxes->txtFirst);
        Focus(boxes->txtMean);
        ASSERT_EQ(boxes->txtMean.SelLength(), 3);
        for (QWidget *active : {&elsewhere, window, &elsewhere})
            QApplication::setActiveWindow(active);
        DrainEvents();
        if (bTextChanged)
            boxes->txtMean.setText(QStringLiteral("221"));
        QApplication::setActiveWindow(window);
        DrainEvents();
        EXPECT_EQ(boxes->txtMean.SelLength(), bTextChanged ? 0 : 3) << bTextChanged;
    }
}

// A disabled box is greyed, ground and text, not only its label.
TEST_F(TextBoxTest, ADisabledBoxLooksDisabled)
{
    QPointer<NoteForm> notes = new NoteForm;
    notes->Show();
    TextBox &box = notes->txtNote;
    box.setBackColor(vbWhite);
    box.setForeColor(vbBlack);
    const QImage enabled = WidgetOf(box)->grab().toImage();
    box.setEnabled(false);
    const QImage disabled = WidgetOf(box)->grab().toImage();
    const QPoint middle(enabled.width() / 2, enabled.height() / 2);
    EXPECT_EQ(enabled.pixelColor(middle), QColor(Qt::white));
    EXPECT_EQ(disabled.pixelColor(middle), ToQColor(vbButtonFace));

    const QPalette palette = WidgetOf(box)->palette();
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), ToQColor(vbGrayText));
    EXPECT_NE(ToQColor(vbButtonFace), QColor(Qt::white));
}

} // namespace
