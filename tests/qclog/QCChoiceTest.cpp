// The QC function chooser: the answer by return value when modal, by its event in both uses.
#include "components/ComponentRegistry.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/services/RegisterServices.h"
#include "qc/frmQCChoice.h"
#include "session/SessionObjects.h"
#include "support/AppFixture.h"
#include "support/LabelFits.h"

#include <QPointer>
#include <QTimer>

using namespace ControlsTest;

namespace {

// The fixture registers the service components on top of the application fixture, which the
// chooser needs to load its strings; teardown undoes this in reverse: forms first, then the string
// table, then the registry.
class QCChoiceTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterServiceComponents();
    }

    void TearDown() override
    {
        // Every form is unloaded and pending events drained while the string table and the
        // registry still exist, and only then are those released.
        UnloadFormsAndDrain();
        g_objStringTable.reset();
        ComponentRegistry::instance().clear();
        AppFixture::TearDown();
    }
};

// Parameterised by the button index 0, 1 or 2, so each of the chooser's three buttons is checked
// as the modal answer.
class QCChoiceModalTest : public QCChoiceTest, public testing::WithParamInterface<qint16>
{};

TEST_P(QCChoiceModalTest, AModalDisplayReturnsThePressedButtonAfterOneEvent)
{
    const qint16 pressed = GetParam();
    // A QPointer goes null when the form object is deleted, so the later checks can tell a deleted
    // chooser from one that is merely unloaded.
    QPointer<frmQCChoice> chooser = new frmQCChoice;
    QList<qint32> events;
    bool loadedAtEvent = false;
    // Records the button of each event and whether the form was still loaded when the event
    // arrived, so the event must come before the chooser unloads.
    QObject::connect(chooser, &frmQCChoice::ButtonPressed, [&](qint32 &enButton) {
        events.append(enButton);
        loadedAtEvent = chooser && chooser->IsLoaded();
    });
    // The click is queued with a zero-delay timer because Display(true) does not return until
    // answered; the timer fires while it waits and presses the button on the showing chooser.
    QTimer::singleShot(0, [&] { ClickOn(chooser->SScmdButton[pressed]); });

    EXPECT_EQ(chooser->Display(true), pressed);
    EXPECT_EQ(events, QList<qint32>{pressed});
    EXPECT_TRUE(loadedAtEvent);
    DrainEvents();
    // After draining, the chooser counts as gone whether it was deleted (null pointer) or only
    // unloaded.
    EXPECT_TRUE(!chooser || !chooser->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(EachButton, QCChoiceModalTest, testing::Values(0, 1, 2));

TEST_F(QCChoiceTest, AModelessDisplayReturnsMinusOneAndAnswersThroughItsEvent)
{
    QPointer<frmQCChoice> chooser = new frmQCChoice;
    QList<qint32> events;
    QObject::connect(chooser, &frmQCChoice::ButtonPressed,
                     [&](qint32 &enButton) { events.append(enButton); });

    // Shown modeless, Display returns -1 at once and leaves the form visible; the answer arrives
    // only through ButtonPressed.
    EXPECT_EQ(chooser->Display(), -1);
    EXPECT_TRUE(chooser->Visible());
    EXPECT_EQ(chooser->lblTitle.Caption(), QStringLiteral("Quality Control: choose a function"));
    ExpectShowsWhole(chooser->lblTitle);
    // The title's bottom edge must not reach below the top of the first button.
    EXPECT_LE(chooser->lblTitle.Top() + chooser->lblTitle.Height(), chooser->SScmdButton[0].Top());
    EXPECT_EQ(chooser->SScmdButton[0].Caption(), QStringLiteral("Control Entry"));
    EXPECT_EQ(chooser->SScmdButton[1].Caption(), QStringLiteral("QC Graphs"));
    EXPECT_EQ(chooser->SScmdButton[2].Caption(), QStringLiteral("Close"));
    EXPECT_TRUE(events.isEmpty());

    ClickOn(chooser->SScmdButton[frmQCChoice::Graphs]);
    DrainEvents();
    EXPECT_EQ(events, QList<qint32>{frmQCChoice::Graphs});
    EXPECT_TRUE(!chooser || !chooser->IsLoaded());
}

TEST_F(QCChoiceTest, AnAnswerRewrittenByTheHandlerIsWhatAModalDisplayReturns)
{
    QPointer<frmQCChoice> chooser = new frmQCChoice;
    // The handler gets the button by reference and overwrites it; the modal Display returns the
    // rewritten value, Close, although Control Entry was clicked.
    QObject::connect(chooser, &frmQCChoice::ButtonPressed,
                     [](qint32 &enButton) { enButton = frmQCChoice::Close; });
    QTimer::singleShot(0, [&] { ClickOn(chooser->SScmdButton[frmQCChoice::ControlEntry]); });
    EXPECT_EQ(chooser->Display(true), frmQCChoice::Close);
}

TEST_F(QCChoiceTest, AFailureWhilePreparingLeavesNoChooserAndNamesDisplay)
{
    // With no string table and nothing registered, the chooser's string loading fails with
    // ClassNotRegistered.
    g_objStringTable.reset();
    ComponentRegistry::instance().clear();
    QPointer<frmQCChoice> chooser = new frmQCChoice;
    try {
        chooser->Display(true);
        ADD_FAILURE() << "nothing raised";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), ComError::ClassNotRegistered);
        // The source is a '|'-joined trail of the methods the error passed through, ending with
        // LoadStrings and then Display, the public call it came out of.
        EXPECT_TRUE(error.source().endsWith(
            QStringLiteral("|frmQCChoice::LoadStrings|frmQCChoice::Display")));
        EXPECT_TRUE(error.description().isEmpty());
    }
    DrainEvents();
    // Even after the failure, no loaded chooser is left behind.
    EXPECT_TRUE(!chooser || !chooser->IsLoaded());
}

} // namespace
