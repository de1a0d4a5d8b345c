/*
 * Checks the StartedEntry rules on tables of plain values: PatientPanelOf gives the patient panel
 * for a status, EditAllowed and DeleteNowOf give what Edit and Delete may do for a kind and
 * status, and EditKeepsCupAndDilution tells whether an edit leaves the stored cup and dilution
 * alone. Each table row runs under SCOPED_TRACE, so a failure names its case.
 */
#include "worklist/StartedEntry.h"
#include "components/WorklistData.h"

#include <gtest/gtest.h>

// What an entry the instrument has started still allows, decided without the screen. Statuses
// are written out: 19 is the last one a patient is saved at.

namespace {

using namespace StartedEntry;

// One row of the panel table: a patient status and the panel state expected for it.
struct PanelCase
{
    qint32 lStatus;
    bool bOpen;
    bool bAccessionFocused;
};

TEST(StartedEntry, AStartedPatientOpensLockedOnItsAccession)
{
    // Only status 0 opens cup and dilution. Every status from 1 up locks them and focuses the
    // accession, including 20, which is past the last saved status.
    const PanelCase cases[] = {
        {0, true, false}, {1, false, true}, {2, false, true}, {19, false, true}, {20, false, true},
    };
    for (const PanelCase &c : cases) {
        SCOPED_TRACE(c.lStatus);
        const PatientPanel panel = PatientPanelOf(c.lStatus);
        EXPECT_EQ(panel.bCupAndDilutionOpen, c.bOpen);
        EXPECT_EQ(panel.bAccessionFocused, c.bAccessionFocused);
    }
}

// Expected Edit and Delete answers for one kind and status. delete_ is the answer when the entry
// is found.
struct AllowCase
{
    qint32 lKind;
    qint32 lStatus; // as read afresh
    bool bEdit;
    DeleteNow delete_;
};

TEST(StartedEntry, EditAndDeleteOfAPatientFollowItsStatus)
{
    const DeleteNow allowed = DeleteNow::Allowed;
    const DeleteNow started = DeleteNow::Started;
    // For a patient, statuses 0, 2 and 19 may be edited and 20 and -1 may not, while Delete is
    // Allowed only at 0. Control, adjustor and verifier entries get Allowed for both at any status
    // shown, even 20 for the adjustor.
    const AllowCase cases[] = {
        {WorklistKind::Patient, 0, true, allowed},   {WorklistKind::Patient, 2, true, started},
        {WorklistKind::Patient, 19, true, started},  {WorklistKind::Patient, 20, false, started},
        {WorklistKind::Patient, -1, false, started}, {WorklistKind::Control, 0, true, allowed},
        {WorklistKind::Control, 2, true, allowed},   {WorklistKind::Adjustor, 20, true, allowed},
        {WorklistKind::Verifier, 2, true, allowed},
    };
    for (const AllowCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.lKind << " status " << c.lStatus);
        EXPECT_EQ(EditAllowed(c.lKind, c.lStatus), c.bEdit);
        EXPECT_EQ(DeleteNowOf(c.lKind, true, c.lStatus), c.delete_);
        // An entry that is not found gives Gone for every kind and status, so the found flag
        // outweighs both.
        EXPECT_EQ(DeleteNowOf(c.lKind, false, c.lStatus), DeleteNow::Gone) << "not found";
    }
}

// A status, the cup and dilution in the boxes against those stored, and whether the edit counts as
// keeping them.
struct KeepCase
{
    qint32 lStatus;
    qint32 nBoxCup, nStoredCup, nBoxDilution, nStoredDilution;
    bool bKept;
};

TEST(StartedEntry, AStartedPatientKeepsItsCupAndDilution)
{
    // At status 0, differing values still pass. At 2 or 19, any change fails: cup 13 or 0 against
    // 12, or dilution 4 against 1. Equal values pass.
    const KeepCase cases[] = {
        {0, 13, 12, 4, 1, true}, // not started: both may change
        {19, 12, 12, 1, 1, true}, {19, 12, 11, 1, 1, false}, {2, 12, 12, 1, 1, true},
        {2, 13, 12, 1, 1, false}, {2, 12, 12, 4, 1, false},  {2, 0, 12, 1, 1, false},
    };
    for (const KeepCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lStatus << " " << c.nBoxCup << " " << c.nBoxDilution);
        EXPECT_EQ(EditKeepsCupAndDilution(c.lStatus, c.nBoxCup, c.nStoredCup, c.nBoxDilution,
                                          c.nStoredDilution),
                  c.bKept);
    }
    // Of the three values tried, only 0 gives true.
    EXPECT_TRUE(DilutionWritten(0));
    EXPECT_FALSE(DilutionWritten(1));
    EXPECT_FALSE(DilutionWritten(2));
}

} // namespace
