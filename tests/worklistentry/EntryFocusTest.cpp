#include "worklist/EntryFocus.h"
#include "components/WorklistData.h"
#include "worklist/StartedEntry.h"

#include <gtest/gtest.h>

// Where the focus goes next, decided without the screen.

namespace {

using EntryFocus::Box;

constexpr qint32 Patient = WorklistKind::Patient;
constexpr qint32 Control = WorklistKind::Control;
constexpr qint32 Adjustor = WorklistKind::Adjustor;
constexpr qint32 Verifier = WorklistKind::Verifier;

// After an entry is shown: a patient opens on its cup box unless it has started, then on its
// accession box, and the cup box it locked is never asked to take the focus.
TEST(EntryFocus, AfterShowingAnEntryTheFocusGoesToAnOpenBox)
{
    struct Case
    {
        qint32 lKind;
        qint32 lStatus;
        bool bAccession;
        Box cupBox;
    };
    const Case cases[] = {
        {Patient, 0, false, Box::CupBox},  {Patient, 2, true, Box::None},
        {Control, 2, false, Box::CupBox},  {Adjustor, 0, false, Box::CupBox},
        {Verifier, 0, false, Box::CupBox},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.lKind << " status " << c.lStatus);
        // Only a patient's panel is opened by its status.
        const bool bCupOpen =
            c.lKind != Patient || StartedEntry::PatientPanelOf(c.lStatus).bCupAndDilutionOpen;
        const bool bAccession =
            c.lKind == Patient && StartedEntry::PatientPanelOf(c.lStatus).bAccessionFocused;
        EXPECT_EQ(bAccession, c.bAccession);
        EXPECT_EQ(EntryFocus::CupBox(c.lKind, bCupOpen), c.cupBox);
    }
    EXPECT_EQ(EntryFocus::CupBox(0, true), Box::None);
    EXPECT_EQ(EntryFocus::CupBox(5, true), Box::None);
}

TEST(EntryFocus, TheDilutionBoxTakesTheFocusWhenTheKindHasOneAndItIsOpen)
{
    for (const qint32 lKind : {Patient, Control, Adjustor, Verifier, 0}) {
        SCOPED_TRACE(lKind);
        const bool bHasOne = lKind != Adjustor && lKind != 0;
        EXPECT_EQ(EntryFocus::DilutionBox(lKind, true), bHasOne ? Box::DilutionBox : Box::None);
        EXPECT_EQ(EntryFocus::DilutionBox(lKind, false), Box::None);
    }
}

TEST(EntryFocus, KeepingTheNewEntryGoesOnPastTheCup)
{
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
