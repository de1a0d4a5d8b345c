/*
 * Drives SSCommand buttons on a small answer form as an operator and a program would: by mouse
 * clicks, by setting Value, by Enter and Esc with Default and Cancel set, through a control array,
 * and by setting BevelWidth. Each test gets a fresh AnswerForm, shown and active. Every Click
 * handler appends its button's name to `pressed`, so a test reads from that list which Clicks ran
 * and in what order.
 */
#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/StdPicture.h"
#include "platform/controls/TextBox.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>

using namespace ControlsTest;

namespace {

// A message-box-like form: an answer box, OK (default) and Cancel, and a row of choices.
class AnswerForm : public Form
{
public:
    // The choice array is created with indices 4 to 6, three buttons that share one name.
    AnswerForm()
        : Form(QStringLiteral("frmAnswer")), txtAnswer(this, QStringLiteral("txtAnswer")),
          SScmdOK(this, QStringLiteral("SScmdOK")),
          SScmdCancel(this, QStringLiteral("SScmdCancel")),
          SScmdChoice(this, QStringLiteral("SScmdChoice"), 4, 6)
    {
        SScmdOK.Move(0, 600);
        SScmdCancel.Move(1500, 600);
        // Lays the three choices 1300 twips apart on one row 1200 twips down: lefts 0, 1300 and
        // 2600.
        qint16 left = 0;
        for (SSCommand &choice : SScmdChoice) {
            choice.Move(left, 1200);
            left += 1300;
        }
        connect(&SScmdOK, &Control::Click, this, [this] { pressed.append(QStringLiteral("OK")); });
        connect(&SScmdCancel, &Control::Click, this,
                [this] { pressed.append(QStringLiteral("Cancel")); });
        // Connect hands each element's index to the handler, so a click on element 5 records
        // "Choice5".
        SScmdChoice.Connect(&Control::Click, this, &AnswerForm::SScmdChoice_Click);
    }

    TextBox txtAnswer;
    SSCommand SScmdOK;
    SSCommand SScmdCancel;
    ControlArray<SSCommand> SScmdChoice;
    QStringList pressed;

private:
    void SScmdChoice_Click(qint16 Index) { pressed.append(QStringLiteral("Choice%1").arg(Index)); }
};

class CommandButtonTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new AnswerForm;
        ShowActive(*form);
    }

    QPointer<AnswerForm> form;
};

// setValue(true) runs Click even on a disabled button, and Value reads false again right
// afterwards. setValue(false) runs no Click, so the list still holds one "OK".
TEST_F(CommandButtonTest, ValueRunsClickEvenWhileTheButtonIsDisabled)
{
    form->SScmdOK.setEnabled(false);
    ClickOn(form->SScmdOK);
    EXPECT_TRUE(form->pressed.isEmpty()) << "the operator cannot press a disabled button";
    form->SScmdOK.setValue(true);
    EXPECT_EQ(form->pressed, QStringList{"OK"});
    EXPECT_FALSE(form->SScmdOK.Value());
    form->SScmdOK.setValue(false);
    EXPECT_EQ(form->pressed, QStringList{"OK"});
}

TEST_F(CommandButtonTest, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    form->SScmdOK.setDefault(true);
    form->SScmdCancel.setCancel(true);
    EXPECT_TRUE(form->SScmdOK.Default());
    EXPECT_TRUE(form->SScmdCancel.Cancel());
    struct Case
    {
        Qt::Key key;
        const char *pressed;
    };
    // Both the main Return key and the keypad Enter press the default button.
    const Case cases[] = {
        {Qt::Key_Return, "OK"},
        {Qt::Key_Enter, "OK"},
        {Qt::Key_Escape, "Cancel"},
    };
    for (const Case &c : cases) {
        form->pressed.clear();
        // Focus goes back to the text box before each key, so every key starts in the box and not
        // on a button.
        Focus(form->txtAnswer);
        PressKey(form->txtAnswer, c.key);
        EXPECT_EQ(form->pressed, QStringList{QString::fromLatin1(c.pressed)}) << c.pressed;
    }
}

TEST_F(CommandButtonTest, EnterOnAFocusedButtonPressesThatButton)
{
    form->SScmdOK.setDefault(true);
    Focus(form->SScmdCancel);
    PressKey(form->SScmdCancel, Qt::Key_Return);
    EXPECT_EQ(form->pressed, QStringList{"Cancel"});
}

// An invisible default button is not used: Enter reaches the text box as a KeyPress with KeyAscii
// 13 and presses no button.
TEST_F(CommandButtonTest, WithoutAUsableDefaultButtonEnterReachesTheBox)
{
    qint16 seen = 0;
    QObject::connect(&form->txtAnswer, &Control::KeyPress,
                     [&seen](qint16 &KeyAscii) { seen = KeyAscii; });
    form->SScmdOK.setDefault(true);
    form->SScmdOK.setVisible(false);
    Focus(form->txtAnswer);
    PressKey(form->txtAnswer, Qt::Key_Return);
    EXPECT_TRUE(form->pressed.isEmpty());
    EXPECT_EQ(seen, 13);

    form->SScmdOK.setVisible(true);
    // Making Cancel the default clears Default on OK, so Enter now presses Cancel even though OK
    // is visible again.
    form->SScmdCancel.setDefault(true);
    EXPECT_FALSE(form->SScmdOK.Default()) << "one default button per form";
    PressKey(form->txtAnswer, Qt::Key_Return);
    EXPECT_EQ(form->pressed, QStringList{"Cancel"});
}

TEST_F(CommandButtonTest, ControlArrayHandlersReceiveTheIndexOfTheElement)
{
    ClickOn(form->SScmdChoice[5]);
    form->SScmdChoice[6].setValue(true);
    EXPECT_EQ(form->pressed, (QStringList{"Choice5", "Choice6"}));
    EXPECT_EQ(form->SScmdChoice.LBound(), 4);
    EXPECT_EQ(form->SScmdChoice.UBound(), 6);
    EXPECT_EQ(form->SScmdChoice[4].Name(), QStringLiteral("SScmdChoice"));
    // Index 7 lies past UBound 6, and indexing it throws ComError.
    EXPECT_THROW(form->SScmdChoice[7], ComError);
}

// A disabled button looks disabled in its picture as in its caption, so it is not taken for a
// working one beside buttons whose pictures stay in colour.
TEST_F(CommandButtonTest, ADisabledButtonGreysItsPictureAndCaption)
{
    // The button is enlarged to 1500 by 1200 twips so that the 24 by 24 picture and the caption
    // both have room.
    SSCommand &button = form->SScmdChoice[4];
    button.Move(0, 1200, 1500, 1200);
    QPixmap picture(24, 24);
    picture.fill(Qt::red);
    button.setPicture(StdPicture(picture));
    button.setCaption(QStringLiteral("Eject"));
    const auto pictureColour = [&button] {
        const QImage shown = WidgetOf(button)->grab().toImage();
        // Samples the middle column a quarter of the way down, the point the test expects to show
        // the picture while the button is enabled.
        return shown.pixelColor(shown.width() / 2, shown.height() / 4);
    };
    EXPECT_EQ(pictureColour(), QColor(Qt::red));
    button.setEnabled(false);
    const QColor greyed = pictureColour();
    EXPECT_NE(greyed, QColor(Qt::red));
    // hsvSaturation runs from 0 to 255, so a value under 40 means the sampled colour is close to
    // grey.
    EXPECT_LT(greyed.hsvSaturation(), 40) << greyed.name().toStdString();
    button.setEnabled(true);
    EXPECT_EQ(pictureColour(), QColor(Qt::red));
}

TEST_F(CommandButtonTest, BevelWidthOutsideItsRangeIsRefused)
{
    // 0 is accepted. 11 and -1 are both refused with ComError, and each refusal leaves the width
    // at 0.
    form->SScmdOK.setBevelWidth(0);
    EXPECT_EQ(form->SScmdOK.BevelWidth(), 0);
    EXPECT_THROW(form->SScmdOK.setBevelWidth(11), ComError);
    EXPECT_THROW(form->SScmdOK.setBevelWidth(-1), ComError);
    EXPECT_EQ(form->SScmdOK.BevelWidth(), 0);
}

} // namespace
