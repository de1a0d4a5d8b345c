/*
 * Exercises the QC record objects that a QCDECollabFactory hands out: lots, test links, levels,
 * control names and per-test rules, against the seeded store. SetUp opens each recordset once. The
 * helpers write a lot, its link and its level parent before child, because each child needs the
 * key the store gave its parent. The tests read rows back through the same objects and through
 * SQL, and check what the worklist offers. They also check what the store refuses: a fifth level
 * on a link, and deleting a lot that is in use. A transaction from the same factory rolls back
 * rows written through the objects.
 */
#include "support/ErrorNumber.h"
#include "support/RunSamples.h"
#include "support/StoreFixture.h"

#include "components/ComponentRegistry.h"
#include "components/QCData.h"
#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"

#include <QDate>

namespace {

class QCRecordObjectsTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_factory = New<QCDECollabFactory>();
        m_lots = m_factory->GetControlsCollab();
        m_links = m_factory->GetTestsControlsCollab();
        m_levels = m_factory->GetLevelsCollab();
        m_names = m_factory->GetControlNamesCollab();
        m_rules = m_factory->GetRulesCollab();
        // These five are opened here; a recordset created later in a test, such as the test-level
        // flags, is opened on its own before it is fetched.
        for (QCDERecordset *recordset : std::initializer_list<QCDERecordset *>{
                 m_lots.get(), m_links.get(), m_levels.get(), m_names.get(), m_rules.get()})
            recordset->Open();
    }

    qint32 count(const QString &sTable) const
    {
        // The table names are the test's own constants, never input.
        SqlQuery query(database(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(sTable));
        query.exec();
        query.next();
        return query.value<qint32>(0);
    }

    // A new lot with one test and one level, written parent before child as a save does.
    qint32 addLot(const QString &sName, const QString &sLot, const QString &sTest, qint32 lLevel)
    {
        m_lots->AddNew();
        m_lots->SetControlName(sName);
        m_lots->SetSource(QStringLiteral("Bio Source"));
        m_lots->SetLotNum(sLot);
        m_lots->SetExpiration(QDate(2031, 5, 31));
        // Update stores the pending row, and only after it does ControlID hold the key the link
        // needs; the link's key is likewise read after its own Update.
        m_lots->Update();
        m_links->AddNew();
        m_links->SetControlID(m_lots->ControlID());
        m_links->SetTestID(RunSamples::TestId(database(), sTest));
        m_links->Update();
        addLevel(m_links->TestsControlsID(), lLevel);
        return m_lots->ControlID();
    }

    // Every level gets mean 10 and SD 1 with multiplier 2, so its limits are 10 - 2 = 8 and 10 + 2
    // = 12.
    void addLevel(qint32 lLink, qint32 lLevel)
    {
        m_levels->AddNew();
        m_levels->SetTestsControlsID(lLink);
        m_levels->SetLevelNum(lLevel);
        m_levels->SetMean(10);
        m_levels->SetSD(1);
        m_levels->SetSDMultiplier(2);
        m_levels->SetLowLimit(8);
        m_levels->SetHighLimit(12);
        m_levels->SetUseForQC(true);
        m_levels->Update();
    }

    std::shared_ptr<QCDECollabFactory> m_factory;
    std::shared_ptr<QCDEControlsCollab> m_lots;
    std::shared_ptr<QCDETestsControlsCollab> m_links;
    std::shared_ptr<QCDELevelsCollab> m_levels;
    std::shared_ptr<QCDEControlNamesCollab> m_names;
    std::shared_ptr<QCDERulesCollab> m_rules;
};

TEST_F(QCRecordObjectsTest, ANewLotItsLinkAndLevelAreTiedByTheKeysTheStoreGives)
{
    // A name with an apostrophe is a value like any other.
    const qint32 lLot =
        addLot(QStringLiteral("O'NEIL"), QStringLiteral("L1"), QStringLiteral("TSH"), 2);

    // The lot is fetched by control name, and a lot written by a plain insert reads back as
    // active.
    m_lots->FetchActiveLots(QStringLiteral("O'NEIL"));
    ASSERT_FALSE(m_lots->Eof());
    EXPECT_EQ(m_lots->ControlID(), lLot);
    EXPECT_EQ(m_lots->Source(), QStringLiteral("Bio Source"));
    EXPECT_EQ(m_lots->Expiration(), QDate(2031, 5, 31));
    EXPECT_TRUE(m_lots->Active());
    m_links->Fetch(lLot);
    ASSERT_FALSE(m_links->Eof());
    m_levels->FetchOfLink(m_links->TestsControlsID());
    ASSERT_FALSE(m_levels->Eof());
    EXPECT_EQ(m_levels->LevelNum(), 2);
    EXPECT_DOUBLE_EQ(m_levels->HighLimit(), 12);

    // The worklist offers the new lot's level.
    SqlQuery offered(database(), QStringLiteral("SELECT ControlLevels_Level FROM ControlLevels"
                                                " WHERE ControlLevels_ControlsID = :lot"));
    offered.bind(QStringLiteral(":lot"), lLot).exec();
    ASSERT_TRUE(offered.next());
    EXPECT_EQ(offered.value<qint32>(0), 2);

    m_names->FetchActive();
    QStringList names;
    for (m_names->MoveFirst(); !m_names->Eof(); m_names->MoveNext())
        names.append(m_names->ControlName());
    // Active names come back sorted, with the new name placed among the seeded ones.
    EXPECT_EQ(names, QStringList({"ANEMIA", "O'NEIL", "THYROID", "TUMOR"}));
}

// The worklist offers a lot's level while some test of the lot holds it: the list follows a
// deleted level, a renumbered one and a deleted test at once.
TEST_F(QCRecordObjectsTest, TheWorklistOffersTheLevelsTheLotsTestsHold)
{
    // Lot SOLO links CEA with levels 1 and 2, and AFP with levels 2 and 3, so the worklist offers
    // the union 1,2,3 in order.
    const qint32 lLot =
        addLot(QStringLiteral("SOLO"), QStringLiteral("S1"), QStringLiteral("CEA"), 1);
    const qint32 lCEA = m_links->TestsControlsID();
    addLevel(lCEA, 2);
    m_links->AddNew();
    m_links->SetControlID(lLot);
    m_links->SetTestID(RunSamples::TestId(database(), QStringLiteral("AFP")));
    m_links->Update();
    const qint32 lAFP = m_links->TestsControlsID();
    addLevel(lAFP, 2);
    addLevel(lAFP, 3);
    const auto offered = [this, lLot] {
        QStringList levels;
        for (const WorklistChoice &level :
             New<CollabFactory>()->GetCtlWLCollab()->ControlLevels(lLot))
            levels.append(level.Text);
        return levels.join(QLatin1Char(','));
    };
    ASSERT_EQ(offered(), QStringLiteral("1,2,3"));

    // Walks the link's levels until it reaches the one numbered lLevel, which must exist.
    const auto deleteLevel = [this](qint32 lLink, qint32 lLevel) {
        m_levels->FetchOfLink(lLink);
        while (m_levels->LevelNum() != lLevel)
            m_levels->MoveNext();
        m_levels->Delete();
    };
    // Deleting CEA's level 2 leaves 1,2,3, because AFP still holds 2. Deleting level 1 then drops
    // 1, renumbering AFP's level 2 to 4 gives 3,4, and deleting the AFP link leaves nothing.
    deleteLevel(lCEA, 2);
    EXPECT_EQ(offered(), QStringLiteral("1,2,3")) << "AFP still holds level 2";
    deleteLevel(lCEA, 1);
    EXPECT_EQ(offered(), QStringLiteral("2,3"));
    // The fetch positions on AFP's first level, which is level 2 here.
    m_levels->FetchOfLink(lAFP);
    m_levels->SetLevelNum(4);
    m_levels->Update();
    EXPECT_EQ(offered(), QStringLiteral("3,4"));
    m_links->FetchLinkOfLot(lLot, lAFP);
    m_links->Delete();
    EXPECT_EQ(offered(), QString());
}

TEST_F(QCRecordObjectsTest, CancelUpdateDropsThePendingRowAndUnstoredChanges)
{
    const qint32 lots = count(QStringLiteral("Controls"));
    m_lots->AddNew();
    m_lots->SetControlName(QStringLiteral("GONE"));
    // On a row that is not yet stored, CancelUpdate discards it; on a fetched row, it brings back
    // the stored value.
    m_lots->CancelUpdate();
    EXPECT_EQ(count(QStringLiteral("Controls")), lots);

    m_lots->FetchActiveLots(QStringLiteral("THYROID"));
    m_lots->SetSource(QStringLiteral("changed"));
    m_lots->CancelUpdate();
    EXPECT_EQ(m_lots->Source(), QStringLiteral("Tessaryn Controls"));
}

TEST_F(QCRecordObjectsTest, ALinkHoldsAtMostFourLevels)
{
    addLot(QStringLiteral("FULL"), QStringLiteral("F1"), QStringLiteral("FT4"), 1);
    const qint32 lLink = m_links->TestsControlsID();
    for (const qint32 lLevel : {3, 5, 9})
        addLevel(lLink, lLevel);
    // The link already holds 1, 3, 5 and 9. A fifth level is refused with WriteRefused, and the
    // four levels read back in ascending order.
    EXPECT_EQ(ErrorNumberOf([&] { addLevel(lLink, 7); }), QCDERecordset::WriteRefused);
    m_levels->FetchOfLink(lLink);
    QList<qint32> levels;
    for (m_levels->MoveFirst(); !m_levels->Eof(); m_levels->MoveNext())
        levels.append(m_levels->LevelNum());
    EXPECT_EQ(levels, QList<qint32>({1, 3, 5, 9}));
}

struct DeleteCase
{
    const char *name;
    // Something refers to the lot: a worklist entry.
    bool bInUse;
    // The error number expected from Delete; 0 when the delete succeeds.
    qint32 lRefusal;
};

void PrintTo(const DeleteCase &c, std::ostream *out)
{
    *out << c.name;
}

class LotDeleteTest : public QCRecordObjectsTest, public ::testing::WithParamInterface<DeleteCase>
{};

// A lot goes with its links and levels, unless something refers to it: then the store refuses
// and nothing goes.
TEST_P(LotDeleteTest, ALotGoesWithItsChildrenOrNotAtAll)
{
    const qint32 lLot =
        addLot(QStringLiteral("DOOMED"), QStringLiteral("D1"), QStringLiteral("PSA"), 1);
    if (GetParam().bInUse)
        RunSamples::AddControl(4, lLot, 1);
    const qint32 links = count(QStringLiteral("TestsControls"));
    const qint32 levels = count(QStringLiteral("QCLevels"));

    m_lots->FetchLot(lLot);
    EXPECT_EQ(ErrorNumberOf([&] { m_lots->Delete(); }), GetParam().lRefusal);

    // A free lot takes its one link and its one level with it, while a refused delete leaves all
    // three rows.
    const qint32 gone = GetParam().bInUse ? 0 : 1;
    EXPECT_EQ(count(QStringLiteral("TestsControls")), links - gone);
    EXPECT_EQ(count(QStringLiteral("QCLevels")), levels - gone);
    m_lots->FetchLot(lLot);
    EXPECT_EQ(m_lots->Eof(), !GetParam().bInUse);
}

INSTANTIATE_TEST_SUITE_P(Cases, LotDeleteTest,
                         ::testing::Values(DeleteCase{"free", false, 0},
                                           DeleteCase{"inUse", true, QCDERecordset::WriteRefused}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(QCRecordObjectsTest, ARolledBackTransactionLeavesNothing)
{
    const qint32 lots = count(QStringLiteral("Controls"));
    const auto transaction = m_factory->GetTransaction();
    transaction->BeginTrans();
    addLot(QStringLiteral("TEMP"), QStringLiteral("T1"), QStringLiteral("CEA"), 1);
    transaction->RollbackTrans();
    EXPECT_EQ(count(QStringLiteral("Controls")), lots);
    // The level count is back to its seeded value, because the rolled-back level went along with
    // its lot.
    EXPECT_EQ(count(QStringLiteral("QCLevels")), 24);
}

TEST_F(QCRecordObjectsTest, RulesAndLevelFlagsAreWrittenPerTest)
{
    const qint32 lTest = RunSamples::TestId(database(), QStringLiteral("AFP"));
    // AFP starts with rule 0. The rule, the number of controls and the state are then set and
    // stored by a single Update.
    m_rules->Fetch(lTest);
    ASSERT_FALSE(m_rules->Eof());
    EXPECT_EQ(m_rules->TestName(), QStringLiteral("AFP"));
    EXPECT_EQ(m_rules->QCRule(), 0);
    m_rules->SetQCRule(2);
    m_rules->SetNumControls(4);
    m_rules->SetQCState(2);
    m_rules->Update();

    // The flags object reaches the levels of every link of the test, so setting UseForQC on each
    // row sets it for the whole test; MIN over the flag confirms that.
    const auto flags = m_factory->GetTestLevelsCollab();
    flags->Open();
    flags->Fetch(lTest);
    for (flags->MoveFirst(); !flags->Eof(); flags->MoveNext()) {
        flags->SetUseForQC(true);
        flags->Update();
    }
    m_rules->Fetch(lTest);
    EXPECT_EQ(m_rules->QCRule(), 2);
    EXPECT_EQ(m_rules->NumControls(), 4);
    SqlQuery used(database(), QStringLiteral("SELECT MIN(QCLevels_UseForQC) FROM QCLevels"
                                             " JOIN TestsControls ON TstCtl_ID = QCLevels_TstCtlID"
                                             " WHERE TstCtl_TestsID = :test"));
    used.bind(QStringLiteral(":test"), lTest).exec();
    ASSERT_TRUE(used.next());
    EXPECT_TRUE(used.value<bool>(0));
}

} // namespace
