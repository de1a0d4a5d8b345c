#include "WorklistFixture.h"

#include "platform/store/StoreError.h"
#include "platform/store/WorklistError.h"

#include <ostream>

namespace {

// Three patient entries a, b, c on cups 1, 2, 3, named "a", "b", "c".
class WorklistNavigationTest : public WorklistFixture
{
protected:
    void SetUp() override
    {
        WorklistFixture::SetUp();
        m_patients = factory()->GetPatWLCollab();
        for (const char *name : {"a", "b", "c"}) {
            m_patients->AddNew();
            m_patients->SetSampleCupNum(qint16(m_keys.size() + 1));
            m_patients->SetLastName(QString::fromLatin1(name));
            m_patients->Update();
            m_keys.append(m_patients->PrimaryKey());
        }
        m_patients->Fetch();
    }

    QString currentName() { return m_patients->LastName(); }

    std::shared_ptr<PatWLCollab> m_patients;
    QList<qint32> m_keys;
};

TEST_F(WorklistNavigationTest, MovesStopAtTheEndsAndReportThem)
{
    EXPECT_EQ(currentName(), QStringLiteral("a"));
    EXPECT_FALSE(m_patients->Bof());
    ASSERT_TRUE(m_patients->MovePrevious());
    EXPECT_TRUE(m_patients->Bof());
    EXPECT_FALSE(m_patients->MovePrevious());
    EXPECT_TRUE(m_patients->MoveNext());
    EXPECT_EQ(currentName(), QStringLiteral("a"));

    ASSERT_TRUE(m_patients->MoveLast());
    EXPECT_EQ(currentName(), QStringLiteral("c"));
    ASSERT_TRUE(m_patients->MoveNext());
    EXPECT_TRUE(m_patients->Eof());
    EXPECT_FALSE(m_patients->MoveNext());
    EXPECT_EQ(ErrorNumberOf([&] { m_patients->LastName(); }), WorklistError::NoCurrentEntry);
    EXPECT_EQ(ErrorNumberOf([&] { m_patients->SetLastName(QStringLiteral("x")); }),
              WorklistError::NoCurrentEntry);
}

TEST_F(WorklistNavigationTest, AnEmptyKindHasBothEndsAndNoEntry)
{
    const auto verifiers = factory()->GetVerWLCollab();
    verifiers->Fetch();
    EXPECT_TRUE(verifiers->Eof());
    EXPECT_TRUE(verifiers->Bof());
    EXPECT_FALSE(verifiers->MoveFirst());
    EXPECT_FALSE(verifiers->MoveLast());
    EXPECT_EQ(ErrorNumberOf([&] { verifiers->PrimaryKey(); }), WorklistError::NoCurrentEntry);
    EXPECT_EQ(ErrorNumberOf([&] { verifiers->Update(); }), WorklistError::NoCurrentEntry);
    EXPECT_EQ(ErrorNumberOf([&] { verifiers->Delete(); }), WorklistError::NoCurrentEntry);
}

// After Delete no entry is current; the next move goes to a neighbour of the deleted entry.
struct DeleteCase
{
    const char *name;
    int deleted;
    bool moveNext;
    const char *reached; // nullptr: the end
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const DeleteCase &param, std::ostream *out)
{
    *out << param.name;
}

const DeleteCase DeleteCases[] = {
    {"MiddleThenNext", 1, true, "c"},   {"MiddleThenPrevious", 1, false, "a"},
    {"LastThenNext", 2, true, nullptr}, {"FirstThenPrevious", 0, false, nullptr},
    {"FirstThenNext", 0, true, "b"},
};

class WorklistDeleteTest : public WorklistNavigationTest,
                           public ::testing::WithParamInterface<DeleteCase>
{};

TEST_P(WorklistDeleteTest, LeavesNoEntryCurrentAndMovesGoToTheNeighbours)
{
    const DeleteCase &deletion = GetParam();
    ASSERT_TRUE(m_patients->GoToRec(m_keys.at(deletion.deleted)));
    m_patients->Delete();
    EXPECT_EQ(ErrorNumberOf([&] { m_patients->PrimaryKey(); }), WorklistError::NoCurrentEntry);
    EXPECT_FALSE(m_patients->SampleCupInUse(qint16(deletion.deleted + 1)));

    EXPECT_TRUE(deletion.moveNext ? m_patients->MoveNext() : m_patients->MovePrevious());
    if (deletion.reached)
        EXPECT_EQ(currentName(), QString::fromLatin1(deletion.reached));
    else
        EXPECT_TRUE(deletion.moveNext ? m_patients->Eof() : m_patients->Bof());
}

INSTANTIATE_TEST_SUITE_P(Deletions, WorklistDeleteTest, ::testing::ValuesIn(DeleteCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WorklistNavigationTest, DeletingTheOnlyEntryLeavesBothEnds)
{
    const auto controls = factory()->GetCtlWLCollab();
    controls->AddNew();
    controls->SetControlsID(controlLots().at(0));
    controls->Update();
    controls->Delete();
    EXPECT_TRUE(controls->Eof());
    EXPECT_TRUE(controls->Bof());
}

TEST_F(WorklistNavigationTest, ValuesNotWrittenGoWithAMoveOrCancelUpdate)
{
    m_patients->SetLastName(QStringLiteral("changed"));
    EXPECT_EQ(currentName(), QStringLiteral("changed"));
    m_patients->MoveNext();
    m_patients->MovePrevious();
    EXPECT_EQ(currentName(), QStringLiteral("a"));

    m_patients->SetLastName(QStringLiteral("changed"));
    m_patients->CancelUpdate();
    EXPECT_EQ(currentName(), QStringLiteral("a"));

    m_patients->SetLastName(QStringLiteral("changed"));
    m_patients->Fetch();
    EXPECT_EQ(currentName(), QStringLiteral("a"));
}

TEST_F(WorklistNavigationTest, AddNewCancelledWritesNothingAndKeepsTheCurrentEntry)
{
    m_patients->MoveNext();
    m_patients->AddNew();
    EXPECT_EQ(m_patients->PrimaryKey(), 0);
    m_patients->SetLastName(QStringLiteral("new"));
    m_patients->CancelUpdate();
    EXPECT_EQ(currentName(), QStringLiteral("b"));

    m_patients->AddNew();
    m_patients->Delete();
    EXPECT_EQ(currentName(), QStringLiteral("b"));
    EXPECT_EQ(rowCount(QStringLiteral("Worklist")), 3);
}

TEST_F(WorklistNavigationTest, AGoToRecThatFindsNothingLeavesNoEntryToWriteOrDelete)
{
    m_patients->MoveLast();
    EXPECT_FALSE(m_patients->GoToRec(m_keys.last() + 100));

    EXPECT_TRUE(m_patients->Eof());
    EXPECT_EQ(ErrorNumberOf([&] { m_patients->SetLastName(QString()); }),
              WorklistError::NoCurrentEntry);
    EXPECT_EQ(ErrorNumberOf([&] { m_patients->Update(); }), WorklistError::NoCurrentEntry);
    EXPECT_EQ(ErrorNumberOf([&] { m_patients->Delete(); }), WorklistError::NoCurrentEntry);
    m_patients->Fetch();
    EXPECT_EQ(KeysOf(*m_patients), m_keys);
    m_patients->MoveLast();
    EXPECT_EQ(currentName(), QStringLiteral("c"));
}

// An entry that left the worklist after the selection was read (the instrument finished it):
// a step still reaches it and tells its key, GoToRec with that key says it has gone, and
// nothing else of it is read.
TEST_F(WorklistNavigationTest, AStepToAnEntryThatHasGoneTellsItsKeyAndGoToRecItsAbsence)
{
    ASSERT_EQ(KeysOf(*m_patients), m_keys);
    m_patients->MoveFirst();
    const auto other = factory()->GetPatWLCollab();
    ASSERT_TRUE(other->GoToRec(m_keys[1]));
    other->Delete();

    ASSERT_TRUE(m_patients->MoveNext());
    EXPECT_EQ(m_patients->PrimaryKey(), m_keys[1]);
    EXPECT_EQ(m_patients->SampleCupNum(), 2);
    EXPECT_EQ(ErrorNumberOf([&] { m_patients->LastName(); }), WorklistError::NoCurrentEntry);
    EXPECT_FALSE(m_patients->GoToRec(m_keys[1]));
    EXPECT_EQ(ErrorNumberOf([&] { m_patients->PrimaryKey(); }), WorklistError::NoCurrentEntry);
    ASSERT_TRUE(m_patients->GoToRec(m_keys[2]));
    EXPECT_EQ(currentName(), QStringLiteral("c"));
}

TEST_F(WorklistNavigationTest, AGoToRecFindsAnEntryAddedThroughAnotherObject)
{
    m_patients->MoveFirst();
    const auto other = factory()->GetPatWLCollab();
    other->AddNew();
    other->SetLastName(QStringLiteral("d"));
    other->Update();

    ASSERT_TRUE(m_patients->GoToRec(other->PrimaryKey()));
    EXPECT_EQ(currentName(), QStringLiteral("d"));
    EXPECT_TRUE(m_patients->MovePrevious());
    EXPECT_EQ(currentName(), QStringLiteral("c"));
}

TEST_F(WorklistNavigationTest, AHostOrderBringsTheEntryTheLISSideAddedIntoTheSteps)
{
    EXPECT_EQ(KeysOf(*m_patients), m_keys);
    const auto lisSide = factory()->GetPatWLCollab();
    lisSide->AddNew();
    lisSide->SetAccNum(QStringLiteral("HOST-1"));
    lisSide->Update();

    m_patients->HostOrderReceived();
    EXPECT_EQ(KeysOf(*m_patients), m_keys + QList<qint32>{lisSide->PrimaryKey()});
}

TEST_F(WorklistNavigationTest, AClosedObjectRefusesEveryCall)
{
    m_patients->Close();
    const std::function<void()> calls[] = {
        [&] { m_patients->Fetch(); },
        [&] { m_patients->MoveFirst(); },
        [&] { m_patients->Eof(); },
        [&] { m_patients->LastName(); },
        [&] { m_patients->AddNew(); },
        [&] { m_patients->GoToRec(m_keys.at(0)); },
        [&] { m_patients->NextSampleCupNum(); },
        [&] { m_patients->SampleCupInUse(1); },
        [&] { m_patients->Search({}); },
    };
    for (const auto &call : calls)
        EXPECT_EQ(ErrorNumberOf(call), StoreError::NotOpen);
}

} // namespace
