#include "worklist/StartedEntry.h"
#include "components/WorklistData.h"

#include <gtest/gtest.h>

// What an entry the instrument has started still allows, decided without the screen. Statuses
// are written out: 19 is the last one a patient is saved at.

namespace {

using namespace StartedEntry;

struct PanelCase
{
    qint32 lStatus;
    bool bOpen;
    bool bAccessionFocused;
};

TEST(StartedEntry, AStartedPatientOpensLockedOnItsAccession)
{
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

struct AllowCase
{
    qint32 lKind;
    qint32 lStatus; // as read afresh
    bool bEdit;
    bool bDelete;
};

TEST(StartedEntry, EditAndDeleteOfAPatientFollowItsStatus)
{
    const AllowCase cases[] = {
        {WorklistKind::Patient, 0, true, true},    {WorklistKind::Patient, 2, true, false},
        {WorklistKind::Patient, 19, true, false},  {WorklistKind::Patient, 20, false, false},
        {WorklistKind::Patient, -1, false, false}, {WorklistKind::Control, 0, true, true},
        {WorklistKind::Control, 2, true, true},    {WorklistKind::Adjustor, 20, true, true},
        {WorklistKind::Verifier, 2, true, true},
    };
    for (const AllowCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.lKind << " status " << c.lStatus);
        EXPECT_EQ(EditAllowed(c.lKind, c.lStatus), c.bEdit);
        EXPECT_EQ(DeleteAllowed(c.lKind, c.lStatus), c.bDelete);
    }
}

struct KeepCase
{
    qint32 lStatus;
    qint32 nBoxCup, nStoredCup, nBoxDilution, nStoredDilution;
    bool bKept;
};

TEST(StartedEntry, AStartedPatientKeepsItsCupAndDilution)
{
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
    EXPECT_TRUE(DilutionWritten(0));
    EXPECT_FALSE(DilutionWritten(1));
    EXPECT_FALSE(DilutionWritten(2));
}

} // namespace
