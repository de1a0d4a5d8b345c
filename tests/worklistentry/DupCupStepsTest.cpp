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
    qint16 nCup;
    bool bRecordDisplayed;
    bool bLooks;
};

TEST(DupCupSteps, LeavingTheCupBoxLooksOnlyForANewEntryWithACup)
{
    const LeaveCase cases[] = {
        {"new entry, cup typed", 12, false, true},
        {"new entry, highest cup", 999, false, true},
        {"new entry, no cup", 0, false, false},
        {"entry shown (chosen from the list, browsed, found)", 12, true, false},
        {"entry shown without a cup", 0, true, false},
    };
    for (const LeaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CupLeaveLooks(c.nCup, c.bRecordDisplayed), c.bLooks);
    }
}

struct SaveCase
{
    qint32 lKind;
    qint16 nCheck;
    bool bLooks;
};

// The check stands from a listing (the rows found) or an "add beside them" (-1) until a cup box
// is left again: a new entry after it is saved without a look, as the one before was.
TEST(DupCupSteps, ASaveLooksAtTheWorklistOnlyForANewPatientWhileNoListingStands)
{
    const SaveCase cases[] = {
        {WorklistKind::Patient, 0, true},   {WorklistKind::Patient, -1, false},
        {WorklistKind::Patient, 1, false},  {WorklistKind::Patient, 3, false},
        {WorklistKind::Control, 0, false},  {WorklistKind::Adjustor, 0, false},
        {WorklistKind::Verifier, 0, false}, {WorklistKind::Verifier, -1, false},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.lKind << " check " << c.nCheck);
        EXPECT_EQ(SaveLooks(c.lKind, c.nCheck), c.bLooks);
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
