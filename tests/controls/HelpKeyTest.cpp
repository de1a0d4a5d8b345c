// F1 asks for help on what has the focus, on every form: the topic of the control with the
// focus, else that of the frame holding it, else none (the screen's own topic).
#include "platform/controls/HelpKey.h"
#include "ControlsTestHelpers.h"
#include "platform/controls/Frame.h"
#include "platform/controls/TextBox.h"

#include <QPointer>

using namespace ControlsTest;

namespace {

// What the handler was handed, per F1.
QStringList g_asked;

// Installed as the F1 handler by SetUp; it records "form-name topic" so each case can be compared
// as a string.
void NoteHelp(Form &form, qint32 lHelpContextID)
{
    g_asked.append(QStringLiteral("%1 %2").arg(form.Name()).arg(lHelpContextID));
}

class EntryForm : public Form
{
public:
    EntryForm()
        : Form(QStringLiteral("frmEntry")), txtOwnTopic(this, QStringLiteral("txtOwnTopic")),
          fraPatient(this, QStringLiteral("fraPatient")),
          txtInFrame(&fraPatient, QStringLiteral("txtInFrame")),
          txtNoTopic(this, QStringLiteral("txtNoTopic")),
          txtTakesF1(this, QStringLiteral("txtTakesF1"))
    {
        // Sizes are in twips. txtInFrame is placed relative to fraPatient, its parent.
        Move(0, 0, 6000, 4000);
        txtOwnTopic.Move(100, 100, 1500, 300);
        txtOwnTopic.setHelpContextID(12);
        fraPatient.Move(100, 600, 3000, 1500);
        // Topic 30 belongs to the frame only; txtInFrame has none of its own and so falls back to
        // this one.
        fraPatient.setHelpContextID(30);
        txtInFrame.Move(100, 300, 1500, 300);
        txtNoTopic.Move(100, 2400, 1500, 300);
        txtTakesF1.Move(100, 3000, 1500, 300);
        txtTakesF1.setHelpContextID(44);
        // A box that uses F1 itself.
        connect(&txtTakesF1, &Control::KeyDown, this, [](qint16 &KeyCode, qint16) {
            // Setting KeyCode to 0 in KeyDown consumes F1, so no help is asked for from this box.
            if (KeyCode == vbKeyF1)
                KeyCode = 0;
        });
    }

    TextBox txtOwnTopic;
    Frame fraPatient;
    TextBox txtInFrame;
    TextBox txtNoTopic;
    TextBox txtTakesF1;
};

class HelpKeyTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        g_asked.clear();
        SetHelpKeyHandler(&NoteHelp);
        form = new EntryForm;
        ShowActive(*form);
    }

    void TearDown() override
    {
        // Clears the handler so that NoteHelp is not called by tests that run later.
        SetHelpKeyHandler(nullptr);
        FormsFixture::TearDown();
    }

    QPointer<EntryForm> form;
};

TEST_F(HelpKeyTest, F1AsksForTheTopicOfTheControlWithTheFocusElseItsFrame)
{
    // Only a plain F1 asks: the box with no topic and no frame asks with 0, and the box that
    // consumes F1 and Shift+F1 ask nothing.
    const struct
    {
        TextBox EntryForm::*box;
        Qt::KeyboardModifiers modifiers;
        QStringList asked;
    } cases[] = {
        {&EntryForm::txtOwnTopic, Qt::NoModifier, {"frmEntry 12"}},
        {&EntryForm::txtInFrame, Qt::NoModifier, {"frmEntry 30"}},
        {&EntryForm::txtNoTopic, Qt::NoModifier, {"frmEntry 0"}},
        {&EntryForm::txtTakesF1, Qt::NoModifier, {}},
        {&EntryForm::txtOwnTopic, Qt::ShiftModifier, {}},
    };
    for (const auto &c : cases) {
        // Uses the pointer to member to pick the same box on the form of the current test.
        TextBox &box = (*form).*c.box;
        SCOPED_TRACE(box.Name().toStdString());
        g_asked.clear();
        Focus(box);
        PressKey(box, Qt::Key_F1, c.modifiers);
        DrainEvents();
        EXPECT_EQ(g_asked, c.asked);
        // F1 must not add any character to the box, whichever case applies.
        EXPECT_TRUE(box.Text().isEmpty()) << "F1 typed nothing";
    }
}

TEST_F(HelpKeyTest, F1OnAFormWithoutAControlInFocusAsksForTheScreensTopic)
{
    QPointer<Form> bare = new Form(QStringLiteral("frmBare"));
    ShowActive(*bare);
    // The key goes to a window that has no controls, so the form's own topic, 0, is asked for.
    QTest::keyClick(WindowOf(*bare), Qt::Key_F1);
    DrainEvents();
    EXPECT_EQ(g_asked, QStringList({"frmBare 0"}));
}

} // namespace
