// What the worklist display asks of the entry screen, asked through the hand-off alone: the entry
// it makes current is the one the screen shows, of every kind, and the record objects it works
// on are the screen's own.
#include "WorklistEntryFixture.h"

#include "components/AdjustorLevel.h"
#include "controls/ControlsTestHelpers.h"
#include "worklist/WorklistEntryHandOff.h"

using namespace ControlsTest;

namespace {

// Runs the fixture's real screen but reaches it only through its WorklistEntryHandOff interface,
// the way the worklist display does.
class EntryHandOffTest : public WorklistEntryFixture
{
protected:
    // Binds the screen to its WorklistEntryHandOff base, so the calls below are the same object
    // seen through the narrower interface.
    WorklistEntryHandOff &HandOff() { return Screen(); }
};

TEST_F(EntryHandOffTest, TheEntryMadeCurrentIsShownForEditInItsKindsPanel)
{
    struct Case
    {
        qint32 lKind;
        qint32 lKey;
        const char *panel;
    };
    // One stored entry of each kind besides the ones under test, so GoToRec has to pick the right
    // record rather than land on the only row.
    StorePatient(1, QStringLiteral("P1"));
    StoreControl(2, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    StoreAdjustor(3, QStringLiteral("TSH"), 241, AdjustorLevel::Low);
    StoreVerifier(4, QStringLiteral("V1"), QStringLiteral("L1"), 'A');
    // Each panel text joins its fields with '|', and only its start is compared. The key of each
    // case is the one its Store call returned.
    const Case cases[] = {
        {WorklistKind::Patient, StorePatient(11, QStringLiteral("P11"), QStringLiteral("Lee")),
         "11|1|P11|Lee"},
        {WorklistKind::Control,
         StoreControl(12, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 2),
         "12|1|THYROID|TH2411|2"},
        {WorklistKind::Adjustor, StoreAdjustor(13, QStringLiteral("TSH"), 241, AdjustorLevel::High),
         "13|TSH|241"},
        {WorklistKind::Verifier,
         StoreVerifier(14, QStringLiteral("V14"), QStringLiteral("L9"), 'B'), "14|1|V14|L9|B"},
    };
    OpenScreen();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lKind);
        // Rereads the records on each pass before GoToRec makes one current; the ASSERT stops the
        // pass if that record cannot be found.
        Screen().Refresh_Worklist();
        ASSERT_TRUE(HandOff().KindCollab(c.lKind).GoToRec(c.lKey));
        Screen().Hide();
        HandOff().ShowForEdit(c.lKind);
        DrainEvents();
        EXPECT_TRUE(Screen().Visible());
        // The kind buttons are indexed from 0, so kind 1 maps to SScmdChoice[0]. The button of the
        // shown kind is expected to be disabled.
        EXPECT_FALSE(Screen().SScmdChoice[static_cast<qint16>(c.lKind - 1)].Enabled());
        EXPECT_TRUE(PanelText(c.lKind).startsWith(QLatin1String(c.panel)))
            << PanelText(c.lKind).toStdString();
        // Showing for edit through the hand-off leaves bFromWLDisplay false.
        EXPECT_FALSE(Screen().bFromWLDisplay);
    }
}

TEST_F(EntryHandOffTest, ANewEntryAndTheReturnStartFromAnEmptyPanelOverTheWholeWorklist)
{
    OpenScreen();
    // Stored after OpenScreen, so the screen's first read of the worklist cannot contain it.
    const qint32 stored = StorePatient(21, QStringLiteral("P21"));
    Screen().Hide();
    HandOff().ShowAfterDisplay();
    EXPECT_TRUE(Screen().Visible());
    // The entry stored meanwhile is found: the worklist was read afresh.
    EXPECT_TRUE(HandOff().KindCollab(WorklistKind::Patient).GoToRec(stored));

    Screen().Hide();
    HandOff().ShowForNewEntry();
    DrainEvents();
    EXPECT_TRUE(Screen().Visible());
    // An empty patient panel reads "|1||": an empty first field, then 1, then empty fields.
    EXPECT_TRUE(PanelText(WorklistKind::Patient).startsWith(QStringLiteral("|1||")));
}

TEST_F(EntryHandOffTest, TheRecordsHandedOverAreTheScreensOwn)
{
    OpenScreen();
    // Records() is returned by value, so these address comparisons pass only if its members refer
    // to the screen's objects rather than copy them.
    const WorklistEntryRecords records = HandOff().Records();
    const frmWorklistEntry &s = Screen();
    EXPECT_EQ(&records.patients, s.m_objPatWLCollab.get());
    EXPECT_EQ(&records.controls, s.m_objCtlWLCollab.get());
    EXPECT_EQ(&records.adjustors, s.m_objAdjWLCollab.get());
    EXPECT_EQ(&records.verifiers, s.m_objVerWLCollab.get());
    EXPECT_EQ(&records.adjustorDefinitions, s.m_objAdjData.get());
    EXPECT_EQ(&records.controlDefinitions, s.m_objCtlData.get());
    EXPECT_EQ(&records.lisOrders, s.m_objLISTests.get());
    // For each of the four kinds, KindCollab through the hand-off and on the screen must return
    // the very same collaborator.
    for (const qint32 lKind : {WorklistKind::Patient, WorklistKind::Control, WorklistKind::Adjustor,
                               WorklistKind::Verifier})
        EXPECT_EQ(&HandOff().KindCollab(lKind), &s.KindCollab(lKind));
}

} // namespace
