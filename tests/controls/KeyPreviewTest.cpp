/*
 * Tests KeyPreview on forms. With it on, the form's Form_KeyPress and Form_KeyUp see each key
 * before the focused control's own KeyPress and KeyUp, and a zero KeyAscii from the form drops the
 * character. ScanForm records what it sees in its own events list as "form.N" or "box.N", with N
 * the key value, and keeps the box text it finds when F5 is released.
 */
#include "ControlsTestHelpers.h"
#include "platform/controls/TextBox.h"

#include <QPointer>

using namespace ControlsTest;

namespace {

// A bar-code form: it sees every key first, drops '*' wherever it is typed, and watches the
// releases to notice F5.
class ScanForm : public Form
{
public:
    ScanForm() : Form(QStringLiteral("frmScan")), txtBarcode(this, QStringLiteral("txtBarcode"))
    {
        setKeyPreview(true);
        connect(&txtBarcode, &Control::KeyPress, this, [this](qint16 &KeyAscii) {
            events.append(QStringLiteral("box.%1").arg(KeyAscii));
        });
        connect(&txtBarcode, &Control::KeyUp, this, [this](qint16 &KeyCode, qint16) {
            events.append(QStringLiteral("box.up.%1").arg(KeyCode));
        });
    }

    TextBox txtBarcode;
    QStringList events;
    QString textAtF5;

protected:
    void Form_KeyPress(qint16 &KeyAscii) override
    {
        events.append(QStringLiteral("form.%1").arg(KeyAscii));
        // A KeyAscii of 0 cancels the character, so the box never receives '*'.
        if (KeyAscii == '*')
            KeyAscii = 0;
    }
    void Form_KeyUp(qint16 &KeyCode, qint16 Shift) override
    {
        Q_UNUSED(Shift);
        events.append(QStringLiteral("form.up.%1").arg(KeyCode));
        if (KeyCode == vbKeyF5)
            textAtF5 = txtBarcode.Text();
    }
};

class KeyPreviewTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new ScanForm;
        ShowActive(*form);
        Focus(form->txtBarcode);
    }

    QPointer<ScanForm> form;
};

TEST_F(KeyPreviewTest, TheFormSeesKeysBeforeItsControlAndCanDiscardThem)
{
    TypeText(form->txtBarcode, QStringLiteral("1*"));
    EXPECT_EQ(form->txtBarcode.Text(), QStringLiteral("1"));
    // '1' (49) goes through the form and then the box, for both the press and the release. For '*'
    // (42) the list ends at form.42, because the form cancels it before the box gets it.
    EXPECT_EQ(form->events,
              (QStringList{"form.49", "box.49", "form.up.49", "box.up.49", "form.42"}));
}

TEST_F(KeyPreviewTest, KeyUpComesAfterTheControlHasTakenTheCharacter)
{
    TypeText(form->txtBarcode, QStringLiteral("12"));
    PressKey(form->txtBarcode, Qt::Key_F5);
    // The form's KeyUp for F5 already reads "12", which shows each character reaches the box
    // before the key release reaches the form.
    EXPECT_EQ(form->textAtF5, QStringLiteral("12"));
}

TEST_F(KeyPreviewTest, WithoutPreviewTheFormSeesNoKeysOfItsControls)
{
    // Turning preview off after the form has been shown takes effect: '*' then reaches the box and
    // nothing is logged as "form.".
    form->setKeyPreview(false);
    TypeText(form->txtBarcode, QStringLiteral("*"));
    EXPECT_EQ(form->txtBarcode.Text(), QStringLiteral("*"));
    EXPECT_EQ(form->events.filter(QStringLiteral("form.")), QStringList());
}

} // namespace
