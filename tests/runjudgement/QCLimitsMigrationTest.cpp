#include "support/AppFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreSchema.h"

#include <gtest/gtest.h>

namespace {

// A database in use before control limits were written in decimal: its seeded levels carry the
// limits binary arithmetic gave, mean ∓ 3 SD, and a QC result keeps a copy of them.
class QCLimitsMigrationTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        OpenResult older = Database::open(path(), StoreSchema().first(24));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        m_database = older.database;
    }

    void TearDown() override
    {
        m_database.reset();
        AppFixture::TearDown();
    }

    QString path() const { return dataDir() + QStringLiteral("/older.db"); }

    void exec(const QString &statement) const { SqlQuery(*m_database, statement).exec(); }

    // A rejected QC result of TSH, level 1 of the thyroid control, with these targets and rule.
    void storeResult(const QString &rule, double mean, double sd, double low, double high) const
    {
        SqlQuery(*m_database,
                 QStringLiteral(
                     "INSERT INTO QCRuns (QCRun_TestsID, QCRun_TimeCompleted, QCRun_Status,"
                     " QCRun_Rule, QCRun_QCRule, QCRun_ControlsID, QCRun_LevelNum, QCRun_KitLot,"
                     " QCRun_SamplesID, QCRun_ResultsID, QCRun_Value, QCRun_Mean, QCRun_SD,"
                     " QCRun_LowLimit, QCRun_HighLimit, QCRun_SDMultiplier)"
                     " SELECT Tests_ID, '2026-03-04T10:15:30.000Z', 2, :rule, 1, Controls_ID, 1,"
                     " 241, 1, 1, 0, :mean, :sd, :low, :high, 3 FROM Tests, Controls"
                     " WHERE Tests_Name = 'TSH' AND Controls_Name = 'THYROID' LIMIT 1"))
            .bind(QStringLiteral(":rule"), rule)
            .bind(QStringLiteral(":mean"), mean)
            .bind(QStringLiteral(":sd"), sd)
            .bind(QStringLiteral(":low"), low)
            .bind(QStringLiteral(":high"), high)
            .exec();
    }

    // The low and high limit of a test's level of the thyroid control.
    std::pair<double, double> levelLimits(const char *test, qint32 level) const
    {
        SqlQuery query(*m_database,
                       QStringLiteral("SELECT QCLevels_LowLimit, QCLevels_HighLimit FROM QCLevels"
                                      " JOIN TestsControls ON TstCtl_ID = QCLevels_TstCtlID"
                                      " JOIN Tests ON Tests_ID = TstCtl_TestsID"
                                      " WHERE Tests_Name = :test AND QCLevels_LevelNum = :level"));
        query.bind(QStringLiteral(":test"), QString::fromLatin1(test))
            .bind(QStringLiteral(":level"), level)
            .exec();
        EXPECT_TRUE(query.next()) << test << " " << level;
        return {query.value<double>(0), query.value<double>(1)};
    }

    void migrate()
    {
        m_database.reset();
        OpenResult opened = Database::open(path());
        ASSERT_EQ(opened.outcome, OpenOutcome::Migrated) << opened.message.toStdString();
        m_database = opened.database;
    }

    std::shared_ptr<Database> m_database;
};

TEST_F(QCLimitsMigrationTest, LimitsWorkedOutInBinaryBecomeTheirDecimalsAndTypedOnesStay)
{
    // As seeded: FT3 level 2's high limit 4.6 + 3 x 0.28.
    ASSERT_NE(levelLimits("FT3", 2).second, 5.44);
    exec(QStringLiteral("UPDATE QCLevels SET QCLevels_LowLimit = 3.2 WHERE QCLevels_LevelNum = 3"
                        " AND QCLevels_TstCtlID IN (SELECT TstCtl_ID FROM TestsControls"
                        " JOIN Tests ON Tests_ID = TstCtl_TestsID WHERE Tests_Name = 'FT4')"));
    storeResult(QStringLiteral("1-3s"), 3.9, 0.22, 3.9 - 3 * 0.22, 3.9 + 3 * 0.22);

    migrate();

    const struct
    {
        const char *test;
        qint32 level;
        double low;
        double high;
    } expected[] = {
        {"FT3", 1, 1.65, 2.55}, {"FT3", 2, 3.76, 5.44}, {"FT3", 3, 9.7, 13.9},
        {"FT4", 3, 3.2, 4.56},  {"TSH", 1, 0.36, 0.54},
    };
    for (const auto &level : expected) {
        const auto [low, high] = levelLimits(level.test, level.level);
        EXPECT_EQ(low, level.low) << level.test << " " << level.level;
        EXPECT_EQ(high, level.high) << level.test << " " << level.level;
    }
    SqlQuery copy(*m_database,
                  QStringLiteral("SELECT QCRun_LowLimit, QCRun_HighLimit FROM QCRuns"));
    copy.exec();
    ASSERT_TRUE(copy.next());
    EXPECT_EQ(copy.value<double>(0), 3.24);
    EXPECT_EQ(copy.value<double>(1), 4.56);
}

// A level without an SD multiplier was named "1-0s"; its results now carry the code the QC log
// and report 14 name in words. Other rules keep their names.
TEST_F(QCLimitsMigrationTest, AResultJudgedByItsLimitsAloneCarriesThatRulesCode)
{
    storeResult(QStringLiteral("1-0s"), 100, 0, 70, 130);
    storeResult(QStringLiteral("1-3s"), 100, 10, 70, 130);

    migrate();

    SqlQuery rules(*m_database,
                   QStringLiteral("SELECT group_concat(QCRun_Rule, ' ') FROM"
                                  " (SELECT QCRun_Rule FROM QCRuns ORDER BY QCRun_ID)"));
    rules.exec();
    ASSERT_TRUE(rules.next());
    EXPECT_EQ(rules.value<QString>(0), QStringLiteral("limits 1-3s"));
}

} // namespace
