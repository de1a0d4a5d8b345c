#include "StoreLinkFixture.h"
#include "components/InstrumentLink.h"
#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "support/RunSamples.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using namespace RunSamples;

// The whole run as a first start in simulation makes it: the simulator at the speed that does
// not wait, the system object, and the real store on the seeded catalogue.
class InstrumentRunStoreTest : public StoreLinkFixture
{
protected:
    void OrderTests(const QString &accession, const QStringList &tests) const
    {
        SqlQuery order(*m_database,
                       QStringLiteral("INSERT INTO LISOrders (LISOrders_AccNum, LISOrders_Kind,"
                                      " LISOrders_TestName) VALUES (:acc, :kind, :test)"));
        for (const QString &test : tests)
            order.bind(QStringLiteral(":acc"), accession)
                .bind(QStringLiteral(":kind"), qint32(WorklistKind::Patient))
                .bind(QStringLiteral(":test"), test)
                .exec();
    }
};

TEST_F(InstrumentRunStoreTest, EntriesOfEveryKindRunIntoSamplesResultsQCRunsAndAnAdjustment)
{
    OrderTests(QStringLiteral("ACC-1"), {QStringLiteral("FT3"), QStringLiteral("FT4")});
    AddPatient(1, QStringLiteral("ACC-1"));
    AddPatient(2, QStringLiteral("ACC-2"));
    const qint32 thyroid = ControlsId(*m_database, QStringLiteral("THYROID"));
    AddControl(3, thyroid, 1);
    AddControl(4, thyroid, 2);
    AddAdjustor(5, AdjustorsId(*m_database, QStringLiteral("TSH"), 1));
    AddAdjustor(6, AdjustorsId(*m_database, QStringLiteral("TSH"), 2));
    AddVerifier(7, QStringLiteral("VER-1"), QStringLiteral("V12"), 1, 1.0, 5.0);

    StartSimulator(QString());

    ASSERT_TRUE(WaitUntil(
        [&] { return Count(QStringLiteral("SELECT COUNT(*) FROM Samples")) == 7; }, 30000))
        << SimulatorLog().toStdString();
    EXPECT_TRUE(ReportedNumbers().isEmpty()) << ReportedAdditions().join('\n').toStdString();
    // Every entry ended and left the worklist; its sample and results stayed.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Worklist")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Samples s WHERE NOT EXISTS"
                                   " (SELECT 1 FROM Results WHERE Res_SamplesID = s.Samples_ID)")),
              0);
    // The ordered tests of the first patient make its FT3/FT4 ratio.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM Results r JOIN PatientSamples p"
                             " ON p.PS_SamplesID = r.Res_SamplesID WHERE p.PS_AccNum = 'ACC-1'")),
        2);
    EXPECT_GE(Count(QStringLiteral("SELECT COUNT(*) FROM RatioResults")), 1);
    // Two control levels of three tests with a rule scheme: one QC run per result.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QCRuns")),
              Count(QStringLiteral("SELECT COUNT(*) FROM Results r JOIN Samples s"
                                   " ON s.Samples_ID = r.Res_SamplesID WHERE s.Samples_Kind = 2"
                                   " AND r.Res_Status >= 20")));
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM QCRuns")), 0);
    // A control result points at its level's limits for the ranges it is shown with.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Results r JOIN Samples s"
                                   " ON s.Samples_ID = r.Res_SamplesID LEFT JOIN QCLevels l"
                                   " ON l.QCLevels_ID = r.Res_CtlRangesKey"
                                   " WHERE s.Samples_Kind = 2 AND l.QCLevels_ID IS NULL")),
              0);
    // Both adjustor levels went into one finished adjustment of the TSH kit.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM AdjustmentHistories"
                                   " WHERE AdjHist_CalibrationStatus <> 9")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT AS_AdjustmentHistoriesID)"
                                   " FROM AdjustorSamples WHERE AS_AdjustmentHistoriesID > 0")),
              1);
    EXPECT_EQ(QueryValue(m_database->connection(), QStringLiteral("PRAGMA integrity_check")),
              QStringLiteral("ok"));
}

TEST_F(InstrumentRunStoreTest, ALogOffMidRunLeavesNoEntryInProcessForEver)
{
    for (qint16 cup = 1; cup <= 6; ++cup)
        AddPatient(cup, QStringLiteral("ACC-%1").arg(cup));
    const QString inProcess =
        QStringLiteral("SELECT COUNT(*) FROM Worklist WHERE Worklist_SampleStatus <> 0");
    StartSimulator(QString());
    ASSERT_TRUE(WaitUntil([&] { return Count(inProcess) >= 2; }, 30000));
    // As the session's end does: the port closes with entries under way.
    m_port->Close();
    QCoreApplication::processEvents();
    const qint32 left = Count(inProcess);
    ASSERT_GE(left, 2);

    StartSimulator(QString());

    ASSERT_TRUE(WaitUntil(
        [&] { return Count(QStringLiteral("SELECT COUNT(*) FROM Worklist")) == 0; }, 30000))
        << SimulatorLog().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Samples")), 6);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT Samples_WorklistID) FROM Samples")), 6);
    EXPECT_TRUE(SimulatorLog().contains(QStringLiteral(" RESTART worklist entries ")));
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentLinkError::EntriesRunAgain});
    EXPECT_TRUE(ReportedAdditions().value(0).startsWith(QStringLiteral("%1 entries: ").arg(left)))
        << ReportedAdditions().value(0).toStdString();
}

} // namespace
