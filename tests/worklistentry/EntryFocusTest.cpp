/*
 * Checks EntryFocus's choices of the next box to focus without building a screen. Each test feeds
 * a table of a kind and the states of its boxes to one function and compares the Box it returns,
 * with SCOPED_TRACE naming the failing row. Every table that tries a kind outside the four, such
 * as 0 or 5, expects Box::None.
 */
#include "worklist/EntryFocus.h"
#include "components/WorklistData.h"

#include <gtest/gtest.h>

// Where the focus goes next, decided without the screen.

namespace {

using EntryFocus::Box;

// Local copies keep the case tables short, typed as the qint32 kind each function takes.
constexpr qint32 Patient = WorklistKind::Patient;
constexpr qint32 Control = WorklistKind::Control;
constexpr qint32 Adjustor = WorklistKind::Adjustor;
constexpr qint32 Verifier = WorklistKind::Verifier;

// After an entry is shown the focus goes to its cup box, except to a patient's cup box that the
// panel locked (a started patient's, which opens on its accession box instead).
TEST(EntryFocus, AfterShowingAnEntryTheFocusGoesToItsCupBoxUnlessItIsLocked)
{
    struct Case
    {
        qint32 lKind;
        bool bCupBoxEnabled;
        Box box;
    };
    // Only the patient kind depends on the flag: a disabled patient cup box gives None, while
    // control, adjustor and verifier go to the cup box whether it is enabled or not.
    const Case cases[] = {
        {Patient, true, Box::CupBox},  {Patient, false, Box::None},
        {Control, true, Box::CupBox},  {Control, false, Box::CupBox},
        {Adjustor, true, Box::CupBox}, {Adjustor, false, Box::CupBox},
        {Verifier, true, Box::CupBox}, {Verifier, false, Box::CupBox},
        {0, true, Box::None},          {5, true, Box::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.lKind << " enabled " << c.bCupBoxEnabled);
        EXPECT_EQ(EntryFocus::CupBox(c.lKind, c.bCupBoxEnabled), c.box);
    }
}

TEST(EntryFocus, TheDilutionBoxTakesTheFocusWhenTheKindHasOneAndItIsOpen)
{
    struct Case
    {
        qint32 lKind;
        bool bDilutionEnabled;
        Box box;
    };
    // The adjustor never gets the dilution box, even when it is enabled; patient, control and
    // verifier follow the flag.
    const Case cases[] = {
        {Patient, true, Box::DilutionBox},
        {Patient, false, Box::None},
        {Control, true, Box::DilutionBox},
        {Control, false, Box::None},
        {Adjustor, true, Box::None},
        {Adjustor, false, Box::None},
        {Verifier, true, Box::DilutionBox},
        {Verifier, false, Box::None},
        {0, true, Box::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.lKind << " enabled " << c.bDilutionEnabled);
        EXPECT_EQ(EntryFocus::DilutionBox(c.lKind, c.bDilutionEnabled), c.box);
    }
}

TEST(EntryFocus, KeepingTheNewEntryGoesOnPastTheCup)
{
    // Each kind skips the cup and lands on a different first box, for example a patient on its
    // accession and a control on its name.
    const std::pair<qint32, Box> cases[] = {{Patient, Box::PatientAccession},
                                            {Control, Box::ControlName},
                                            {Adjustor, Box::AdjustorTest},
                                            {Verifier, Box::VerifierAccession},
                                            {0, Box::None}};
    for (const auto &[lKind, box] : cases) {
        SCOPED_TRACE(lKind);
        EXPECT_EQ(EntryFocus::AfterNewEntryKept(lKind), box);
    }
}

TEST(EntryFocus, ACancelledSearchGoesOnPastATypedCupOnly)
{
    struct Case
    {
        qint32 lKind;
        const char *sCup;
        Box box;
    };
    // The typed cup decides: empty, zero or blank text, spaces around a "0" included, gives None,
    // while digits with a space between them, " 1 2", still count as a typed cup. Controls and
    // verifiers land on a dilution tick box rather than a text box.
    const Case cases[] = {
        {Patient, "12", Box::PatientAccession},
        {Control, "12", Box::ControlDilutionTick},
        {Adjustor, "7", Box::AdjustorKitLot},
        {Verifier, "998", Box::VerifierDilutionTick},
        {Patient, "", Box::None},
        {Patient, "0", Box::None},
        {Control, " 0 ", Box::None},
        {Verifier, "   ", Box::None},
        {Patient, " 1 2", Box::PatientAccession},
        {0, "12", Box::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lKind << " '" << c.sCup << "'");
        EXPECT_EQ(EntryFocus::AfterCancelledSearch(c.lKind, QString::fromLatin1(c.sCup)), c.box);
    }
}

TEST(EntryFocus, AfterTheHostQueryTheFirstOpenOfNameIdentifierAndSave)
{
    struct Case
    {
        qint32 lKind;
        bool bLast, bID, bSave;
        Box box;
    };
    // The flags are the open states of the last name, ID and save boxes, tried in that order, and
    // the first open one wins. All closed gives None, and the verifier and control rows expect
    // None even with all three open.
    const Case cases[] = {
        {Patient, true, true, true, Box::PatientLast},
        {Patient, false, true, true, Box::PatientID},
        {Patient, false, false, true, Box::SaveButton},
        {Patient, false, false, false, Box::None},
        {Verifier, true, true, true, Box::None},
        {Control, true, true, true, Box::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lKind << c.bLast << c.bID << c.bSave);
        EXPECT_EQ(EntryFocus::AfterHostQuery(c.lKind, c.bLast, c.bID, c.bSave), c.box);
    }
}

} // namespace
