/*
 * Checks that sample cups are shared across the four kinds of worklist entry: a cup used by an
 * entry of any kind counts as in use for every record object, and cup 0 means the entry has no
 * cup. NextSampleCupNum proposes the first free cup after the base given to SetNextSampleCupNum.
 * It wraps to the low cups after the last one and returns 0 when none is free. The fixture class
 * adds entries through AddNew, SetSampleCupNum, a fill for the kind, then Update.
 */
#include "WorklistFixture.h"

#include "platform/store/StoreError.h"

namespace {

// One entry of each kind on its own cup.
class WorklistCupsTest : public WorklistFixture
{
protected:
    // Each list gives the cups for entries of one kind. Control and adjustor entries point at the
    // first seeded lot or definition.
    void addEntries(const QList<qint16> &patientCups, const QList<qint16> &controlCups,
                    const QList<qint16> &adjustorCups, const QList<qint16> &verifierCups)
    {
        const auto patients = factory()->GetPatWLCollab();
        const auto controls = factory()->GetCtlWLCollab();
        const auto adjustors = factory()->GetAdjWLCollab();
        const auto verifiers = factory()->GetVerWLCollab();
        for (const qint16 cup : patientCups)
            add(*patients, cup, [] {});
        for (const qint16 cup : controlCups)
            add(*controls, cup, [&] { controls->SetControlsID(controlLots().at(0)); });
        for (const qint16 cup : adjustorCups)
            add(*adjustors, cup, [&] { adjustors->SetAdjustorsID(adjustorDefinitions().at(0)); });
        for (const qint16 cup : verifierCups)
            add(*verifiers, cup, [] {});
    }

private:
    // The setters act on the entry that AddNew starts, and nothing is written until Update.
    static void add(WorklistCollab &collab, qint16 cup, const std::function<void()> &fill)
    {
        collab.AddNew();
        collab.SetSampleCupNum(cup);
        fill();
        collab.Update();
    }
};

TEST_F(WorklistCupsTest, ACupIsInUseByAnEntryOfAnyKind)
{
    // One entry of each kind, on cups 12 to 15.
    addEntries({15}, {12}, {13}, {14});
    const auto patients = factory()->GetPatWLCollab();
    for (const qint16 cup : {12, 13, 14, 15})
        EXPECT_TRUE(patients->SampleCupInUse(cup)) << cup;
    // Cup 0 is never reported as in use, even though entries could have stored it.
    for (const qint16 cup : {0, 11, 16, 999})
        EXPECT_FALSE(patients->SampleCupInUse(cup)) << cup;
}

TEST_F(WorklistCupsTest, EntriesWithoutACupDoNotUseCupZero)
{
    addEntries({0}, {0}, {}, {});
    EXPECT_FALSE(factory()->GetPatWLCollab()->SampleCupInUse(0));
    // Cup-0 entries block nothing, so a fresh object with no base set proposes cup 1.
    EXPECT_EQ(factory()->GetVerWLCollab()->NextSampleCupNum(), 1);
}

// after is the base given to SetNextSampleCupNum, and proposed is the cup expected back.
struct NextCupCase
{
    qint16 after;
    qint16 proposed;
};

// Cups 1, 2, 4, 6, 998 in use (by different kinds), and 999.
const NextCupCase NextCupCases[] = {
    {0, 3}, {1, 3},     {2, 3},     {3, 5},   {4, 5},   {5, 7},
    {6, 7}, {500, 501}, {996, 997}, {997, 3}, {998, 3}, {999, 3},
};

// Worked cases: after 3, cup 4 is taken, so 5 is proposed; after 997, cups 998 and 999 are taken,
// so the search wraps, skips 1 and 2, and proposes 3.
TEST_F(WorklistCupsTest, TheProposedCupIsTheNextFreeOneWrappingAfterTheLast)
{
    addEntries({1, 998}, {2}, {4, 999}, {6});
    const std::shared_ptr<WorklistCollab> objects[] = {
        factory()->GetPatWLCollab(), factory()->GetCtlWLCollab(), factory()->GetAdjWLCollab(),
        factory()->GetVerWLCollab()};
    // Every kind's object gives the same proposals, because cups in use are counted across all
    // kinds.
    for (const auto &collab : objects) {
        for (const NextCupCase &next : NextCupCases) {
            collab->SetNextSampleCupNum(next.after);
            EXPECT_EQ(collab->NextSampleCupNum(), next.proposed) << "after " << next.after;
        }
    }
}

// The proposal is worked out at each call: a control taking cup 13 moves the patient object's
// proposal to 14, and deleting that control frees 13 again.
TEST_F(WorklistCupsTest, TheProposalFollowsTheWorklistAsItChanges)
{
    const auto patients = factory()->GetPatWLCollab();
    patients->SetNextSampleCupNum(12);
    EXPECT_EQ(patients->NextSampleCupNum(), 13);
    addEntries({}, {13}, {}, {});
    EXPECT_EQ(patients->NextSampleCupNum(), 14);
    const auto controls = factory()->GetCtlWLCollab();
    controls->Fetch();
    controls->MoveFirst();
    controls->Delete();
    EXPECT_EQ(patients->NextSampleCupNum(), 13);
}

// With cups 1 to LastProposedSampleCup all taken, 0 means nothing is proposed.
TEST_F(WorklistCupsTest, NoCupIsProposedWhenEveryCupIsInUse)
{
    QList<qint16> cups;
    for (qint16 cup = 1; cup <= LastProposedSampleCup; ++cup)
        cups.append(cup);
    addEntries({}, {}, {}, cups);
    const auto patients = factory()->GetPatWLCollab();
    patients->SetNextSampleCupNum(500);
    EXPECT_EQ(patients->NextSampleCupNum(), 0);
}

// Bases of -1 and 1000 are refused with Refused and leave the earlier base of 7 in place, so 8 is
// still proposed.
TEST_F(WorklistCupsTest, ACupBaseOutsideTheCupsIsRefused)
{
    const auto patients = factory()->GetPatWLCollab();
    patients->SetNextSampleCupNum(7);
    for (const qint16 cup : {qint16(-1), qint16(1000)})
        EXPECT_EQ(ErrorNumberOf([&] { patients->SetNextSampleCupNum(cup); }), StoreError::Refused);
    EXPECT_EQ(patients->NextSampleCupNum(), 8);
}

} // namespace
