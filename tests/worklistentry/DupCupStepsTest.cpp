#include "worklist/DupCupSteps.h"
#include "components/WorklistData.h"

#include <gtest/gtest.h>

// What the screen does about the entries on a cup, decided without the screen. The cases of a
// started patient chosen from the list that opened on leaving the cup box are the ones that once
// ended the program: showing the chosen entry must not run the cup box's look again.

namespace {

using namespace DupCupSteps;

struct LeaveCase
{
    const char *name;
    bool bSwitchingKind;
    qint16 nCup;
    bool bRecordDisplayed;
    bool bRuns;
    bool bLooks; // meaningful only when the check runs
};

const LeaveCase LeaveCases[] = {
    {"new entry, cup typed", false, 12, false, true, true},
    {"new entry, no cup", false, 0, false, true, false},
    {"entry shown (chosen from the list, browsed, found)", false, 12, true, true, false},
    {"entry shown without a cup", false, 0, true, true, false},
    {"kind button switching the panel", true, 12, false, false, true},
    {"kind button switching to an entry shown", true, 12, true, false, false},
};

TEST(DupCupSteps, CupLeaveCheckRunsAndLooksOnlyForANewEntryLeftByTheOperator)
{
    for (const LeaveCase &c : LeaveCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CupLeaveCheckRuns(c.bSwitchingKind), c.bRuns);
        EXPECT_EQ(CupLeaveLooks(c.nCup, c.bRecordDisplayed), c.bLooks);
    }
}

// The check stands from a listing (the rows found) or an "add beside them" (-1) until a cup box
// is left again: a new entry after it is saved without a look, as the one before was.
TEST(DupCupSteps, ASaveLooksAtTheWorklistOnlyForANewPatientWhileNoListingStands)
{
    for (const qint32 lKind : {WorklistKind::Patient, WorklistKind::Control, WorklistKind::Adjustor,
                               WorklistKind::Verifier}) {
        SCOPED_TRACE(lKind);
        EXPECT_EQ(SaveLooks(lKind, 0), lKind == WorklistKind::Patient);
        for (const qint16 nCheck : {qint16(-1), qint16(1), qint16(3)})
            EXPECT_FALSE(SaveLooks(lKind, nCheck)) << nCheck;
    }
}

struct OKCase
{
    const char *name;
    Scenario scenario;
    bool bRowChosen;
    qint32 lKey;
    Outcome outcome;
};

const OKCase OKCases[] = {
    {"cup left, the new entry's row", Scenario::CupLeft, true, 0, Outcome::KeepNew},
    {"cup left, a started patient's row", Scenario::CupLeft, true, 41, Outcome::ShowChosen},
    {"cup left, no row chosen", Scenario::CupLeft, false, 0, Outcome::Nothing},
    {"patient saved, the new entry's row", Scenario::PatientSaved, true, 0, Outcome::AddBeside},
    {"patient saved, an existing row", Scenario::PatientSaved, true, 41, Outcome::EditChosen},
    {"patient saved, no row chosen", Scenario::PatientSaved, false, 41, Outcome::Nothing},
    {"list not opened by either", Scenario::None, true, 41, Outcome::Nothing},
    {"list not opened by either, new row", Scenario::None, true, 0, Outcome::Nothing},
};

TEST(DupCupSteps, OKLeadsWhereTheChosenRowAndTheMomentSay)
{
    for (const OKCase &c : OKCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnOK(c.scenario, c.bRowChosen, c.lKey), c.outcome);
    }
}

} // namespace
