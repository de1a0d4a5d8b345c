/*
 * Tests how moving the focus, Validate and the focus events interact on a form. CupForm logs every
 * Validate, GotFocus, LostFocus and Click into its events list in the order they fire, and its
 * refuse field decides Validate's Cancel. The fixture shows the form active with the focus in
 * txtCup and an empty log, and most tests repeat one check over each way of moving the focus in
 * Moves. Further tests cover frames, other forms and tab order.
 */
#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/VbError.h"

#include <QPointer>
#include <QStringList>

using namespace ControlsTest;

namespace {

// txtCup checks itself when left; the Save button, like the screens' command buttons, does not
// cause that check, the other box and the check box do.
class CupForm : public Form
{
public:
    CupForm()
        : Form(QStringLiteral("frmCup")), txtCup(this, QStringLiteral("txtCup")),
          SScmdSave(this, QStringLiteral("SScmdSave")),
          txtAccession(this, QStringLiteral("txtAccession")),
          chkDilution(this, QStringLiteral("chkDilution"))
    {
        // This is the only control that opts out, so a move from txtCup to it skips the check; the
        // other box and the check box cause it by default.
        SScmdSave.setCausesValidation(false);
        txtAccession.Move(0, 600);
        chkDilution.Move(0, 1200);
        SScmdSave.Move(2000, 0);
        connect(&txtCup, &Control::Validate, this, &CupForm::txtCup_Validate);
        // Each control logs its own Name with the event, so tests can compare the whole sequence
        // across controls.
        for (Control *control :
             std::initializer_list<Control *>{&txtCup, &SScmdSave, &txtAccession, &chkDilution}) {
            connect(control, &Control::GotFocus, this,
                    [this, control] { events.append(control->Name() + ".GotFocus"); });
            connect(control, &Control::LostFocus, this,
                    [this, control] { events.append(control->Name() + ".LostFocus"); });
        }
        connect(&SScmdSave, &Control::Click, this, [this] { events.append("SScmdSave.Click"); });
    }

    TextBox txtCup;
    SSCommand SScmdSave;
    TextBox txtAccession;
    CheckBox chkDilution;
    // Handed back as Cancel by txtCup_Validate; true must keep the focus in txtCup.
    bool refuse = false;
    QStringList events;

private:
    // The handler logs before setting Cancel, so a refused check still shows one "txtCup.Validate"
    // entry.
    void txtCup_Validate(bool &Cancel)
    {
        events.append(QStringLiteral("txtCup.Validate"));
        Cancel = refuse;
    }
};

class FocusValidationTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new CupForm;
        ShowActive(*form);
        Focus(form->txtCup);
        // Cleared after the focus is placed, so the focus events from setting up are not in the
        // log.
        form->events.clear();
    }

    QPointer<CupForm> form;
};

// One way of moving the focus to txtAccession. The name labels the failure messages.
struct Move
{
    const char *name;
    void (*move)(CupForm &);
};

const Move Moves[] = {
    {"program focus",
     [](CupForm &f) {
         Focus(f.txtAccession);
     }},
    {"Tab",
     [](CupForm &) {
         // Depends on the tab order that the test sets before running the moves.
         PressTab();
     }},
    {"mouse",
     [](CupForm &f) {
         ClickOn(f.txtAccession);
     }},
    {"SetFocus",
     [](CupForm &f) {
         f.txtAccession.SetFocus();
     }},
};

TEST_F(FocusValidationTest, ValidateRunsBeforeTheFocusMovesToAControlThatCausesValidation)
{
    // By default tab indexes follow construction order: txtCup 0, SScmdSave 1, txtAccession 2,
    // chkDilution 3. Moving SScmdSave to 3 renumbers the rest, making txtAccession 1.
    form->SScmdSave.setTabIndex(3); // Tab from the cup box reaches the accession box
    for (const Move &move : Moves) {
        Focus(form->txtCup);
        form->events.clear();
        move.move(*form);
        EXPECT_TRUE(HasFocus(form->txtAccession)) << move.name;
        // The check runs first, and only then does the focus leave and arrive.
        EXPECT_EQ(form->events,
                  (QStringList{"txtCup.Validate", "txtCup.LostFocus", "txtAccession.GotFocus"}))
            << move.name;
    }
}

TEST_F(FocusValidationTest, CancelKeepsTheFocusInTheBoxWithoutFocusEvents)
{
    form->SScmdSave.setTabIndex(3);
    form->refuse = true;
    for (const Move &move : Moves) {
        Focus(form->txtCup);
        form->events.clear();
        move.move(*form);
        EXPECT_TRUE(HasFocus(form->txtCup)) << move.name;
        // A refused check logs Validate alone: neither box gets a focus event.
        EXPECT_EQ(form->events, QStringList{"txtCup.Validate"}) << move.name;
    }
    // Once the check passes, Tab moves on, so a cancel leaves nothing stuck.
    form->refuse = false;
    PressTab();
    EXPECT_TRUE(HasFocus(form->txtAccession));
}

TEST_F(FocusValidationTest, AButtonThatCausesNoValidationIsPressedWithoutTheCheck)
{
    form->refuse = true;
    // refuse is true, yet the button is reached and pressed, because it does not cause validation.
    ClickOn(form->SScmdSave);
    EXPECT_EQ(form->events,
              (QStringList{"txtCup.LostFocus", "SScmdSave.GotFocus", "SScmdSave.Click"}));
}

TEST_F(FocusValidationTest, ACancelledCheckDropsTheClickOnAControlThatCausesValidation)
{
    form->refuse = true;
    // The refused check swallows the click, so the box is not toggled. The second click validates
    // again, passes and checks it.
    ClickOn(form->chkDilution);
    EXPECT_EQ(form->chkDilution.Value(), vbUnchecked);
    EXPECT_TRUE(HasFocus(form->txtCup));

    form->refuse = false;
    ClickOn(form->chkDilution);
    EXPECT_EQ(form->chkDilution.Value(), vbChecked);
    EXPECT_EQ(form->events.count(QStringLiteral("txtCup.Validate")), 2);
}

// A screen moves the focus while it changes what it shows; a box that cannot take it at that
// moment keeps the focus where it was, and only a control that never takes it raises error 5.
TEST_F(FocusValidationTest, SetFocusOnAControlThatCannotTakeItNowLeavesTheFocus)
{
    // Four ways to make txtAccession unable to take the focus now: the box or its form is disabled
    // or hidden.
    const std::function<void(CupForm &)> blockers[] = {
        [](CupForm &f) { f.txtAccession.setEnabled(false); },
        [](CupForm &f) { f.txtAccession.setVisible(false); },
        [](CupForm &f) { f.setEnabled(false); },
        [](CupForm &f) { f.Hide(); },
    };
    for (const auto &block : blockers) {
        QPointer<CupForm> other = new CupForm;
        other->Show();
        block(*other);
        DrainEvents();
        // Read after the events are drained, so it is whatever holds the focus before SetFocus,
        // which must then leave it there silently.
        const QWidget *holder = QApplication::focusWidget();
        other->events.clear();
        EXPECT_NO_THROW(other->txtAccession.SetFocus());
        DrainEvents();
        EXPECT_EQ(QApplication::focusWidget(), holder);
        EXPECT_TRUE(other->events.isEmpty()) << other->events.join(',').toStdString();
        other->Unload();
    }
    // A label can never take the focus, so here SetFocus raises InvalidProcedureCall instead of
    // passing quietly.
    Label lblNever(form.data(), QStringLiteral("lblNever"));
    try {
        lblNever.SetFocus();
        ADD_FAILURE() << "expected error 5";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), VbError::InvalidProcedureCall);
    }
}

// The program locks or hides the box the operator is in (a record shown read-only, a panel
// laid over the fields): the focus moves on without the box's leave check, which would act on
// a box the operator has not left.
TEST_F(FocusValidationTest, ABoxTheProgramDisablesOrHidesIsNotCheckedOnItsWayOut)
{
    form->SScmdSave.setTabIndex(3);
    // true blocks the box and false undoes it, so each round starts from a usable txtCup.
    const std::function<void(CupForm &, bool)> blockers[] = {
        [](CupForm &f, bool b) { f.txtCup.setEnabled(!b); },
        [](CupForm &f, bool b) { f.txtCup.setVisible(!b); },
    };
    for (const auto &block : blockers) {
        Focus(form->txtCup);
        form->events.clear();
        block(*form, true);
        DrainEvents();
        // The focus leaves with a LostFocus event but without the box's Validate.
        EXPECT_FALSE(HasFocus(form->txtCup));
        EXPECT_FALSE(form->events.contains(QStringLiteral("txtCup.Validate")))
            << form->events.join(',').toStdString();
        EXPECT_TRUE(form->events.contains(QStringLiteral("txtCup.LostFocus")));
        block(*form, false);
    }
    // A Tab from the operator still runs the check first.
    Focus(form->txtCup);
    form->events.clear();
    PressTab();
    EXPECT_EQ(form->events.first(), QStringLiteral("txtCup.Validate")) << "the operator's Tab";
}

class FrameForm : public Form
{
public:
    FrameForm()
        : Form(QStringLiteral("frmFrame")), fraContainer(this, QStringLiteral("fraContainer")),
          txtInside(&fraContainer, QStringLiteral("txtInside")),
          chkInside(&fraContainer, QStringLiteral("chkInside")),
          txtOutside(this, QStringLiteral("txtOutside"))
    {
        fraContainer.Move(0, 0, 3000, 2000);
        // Placed relative to the frame: 120/15 = 8 and 360/15 = 24 pixels.
        txtInside.Move(120, 360);
        chkInside.Move(120, 960);
        txtOutside.Move(0, 2400);
    }

    Frame fraContainer;
    TextBox txtInside;
    CheckBox chkInside;
    TextBox txtOutside;
};

TEST_F(FocusValidationTest, DisablingAFrameDisablesWhatItHoldsAndEnablingRestoresIt)
{
    QPointer<FrameForm> frames = new FrameForm;
    ShowActive(*frames);
    EXPECT_EQ(WidgetOf(frames->txtInside)->parentWidget(), WidgetOf(frames->fraContainer));
    EXPECT_EQ(WidgetOf(frames->txtInside)->pos(), QPoint(8, 24)) << "placed inside the frame";

    // The check box is disabled on its own before the frame is, to show that re-enabling the frame
    // does not override its own setting.
    frames->chkInside.setEnabled(false);
    frames->fraContainer.setEnabled(false);
    // Enabled() reports the control's own setting, not whether its frame lets it work.
    EXPECT_TRUE(frames->txtInside.Enabled()) << "the box keeps its own setting";
    frames->txtInside.SetFocus();
    EXPECT_FALSE(HasFocus(frames->txtInside));
    // While the frame is disabled, typing and clicking inside it change nothing.
    TypeText(frames->txtInside, QStringLiteral("x"));
    ClickOn(frames->chkInside);
    EXPECT_EQ(frames->txtInside.Text(), QString());
    EXPECT_EQ(frames->chkInside.Value(), vbUnchecked);

    frames->fraContainer.setEnabled(true);
    frames->txtInside.SetFocus();
    DrainEvents();
    EXPECT_TRUE(HasFocus(frames->txtInside));
    EXPECT_FALSE(WidgetOf(frames->chkInside)->isEnabled()) << "disabled by itself";
}

TEST_F(FocusValidationTest, MovingToAnotherFormRunsNoValidate)
{
    // refuse is set, yet moving to another form logs only txtCup's LostFocus: no Validate runs
    // across forms.
    form->refuse = true;
    QPointer<CupForm> other = new CupForm;
    ShowActive(*other);
    Focus(other->txtAccession);
    EXPECT_EQ(form->events, QStringList{"txtCup.LostFocus"});
    EXPECT_TRUE(HasFocus(other->txtAccession));
}

TEST_F(FocusValidationTest, TabFollowsTabIndexAndSettingOneRenumbersTheOthers)
{
    // Setting chkDilution to 0 pushes the controls before it up by one. An index past the end,
    // such as 40, lands on the last place, 3.
    EXPECT_EQ(form->txtCup.TabIndex(), 0);
    EXPECT_EQ(form->chkDilution.TabIndex(), 3);
    form->chkDilution.setTabIndex(0);
    EXPECT_EQ(form->txtCup.TabIndex(), 1);
    EXPECT_EQ(form->SScmdSave.TabIndex(), 2);
    form->txtAccession.setTabIndex(40);
    EXPECT_EQ(form->txtAccession.TabIndex(), 3);

    // Tab goes in index order and wraps from the last control, txtAccession, back to chkDilution
    // at 0.
    Focus(form->chkDilution);
    const Control *expected[] = {&form->txtCup, &form->SScmdSave, &form->txtAccession,
                                 &form->chkDilution};
    for (const Control *control : expected) {
        PressTab();
        EXPECT_TRUE(HasFocus(*control)) << control->Name().toStdString();
    }
    // With TabStop off, Tab skips SScmdSave.
    form->SScmdSave.setTabStop(false);
    Focus(form->txtCup);
    PressTab();
    EXPECT_TRUE(HasFocus(form->txtAccession));
}

} // namespace
