#include "StoreLinkFixture.h"
#include "components/AdjustorLevel.h"
#include "components/InstrumentLink.h"
#include "components/Registry.h"
#include "components/WorklistData.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/NumberedReports.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/desktop/SampleReports.h"
#include "platform/instrument/RunMessage.h"
#include "platform/services/DisplayFormatter.h"
#include "platform/services/RegisterServices.h"
#include "platform/services/SingleInstanceLock.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "support/FileModes.h"
#include "support/RunSamples.h"
#include "support/ShippedReagents.h"
#include "worklist/WorklistFileWriter.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace RunSamples;

// The whole run as a first start in simulation makes it: the simulator replaying the shipped
// scenario at the speed that does not wait, the system object, and the real store on the
// seeded catalogue.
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
    AddAdjustor(5, AdjustorsId(*m_database, QStringLiteral("TSH"), AdjustorLevel::Low));
    AddAdjustor(6, AdjustorsId(*m_database, QStringLiteral("TSH"), AdjustorLevel::High));
    AddVerifier(7, QStringLiteral("VER-1"), QStringLiteral("V12"), 1, 1.0, 5.0);

    QFile shipped(QStringLiteral(TESSARYN_RESOURCE_DIR) +
                  QStringLiteral("/simulator/default-scenario.msg"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    StartSimulator(QString::fromUtf8(shipped.readAll()));

    ASSERT_TRUE(WaitUntil(
        [&] { return Count(QStringLiteral("SELECT COUNT(*) FROM Samples")) == 7; }, 30000))
        << SimulatorLog().toStdString();
    EXPECT_TRUE(ReportedNumbers().isEmpty()) << ReportedAdditions().join('\n').toStdString();
    // The shipped reagents hold every test the entries ask for, in date, of its registered and
    // adjusted lot, which its results name.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Results"
                                   " WHERE Res_Status BETWEEN 12 AND 15")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Results JOIN KitLots"
                                   " ON KitLots_ID = Res_KitLotsID"
                                   " WHERE KitLots_LotNumber <> Res_KitLot"
                                   " OR KitLots_Registered <> 1")),
              0);
    // Every entry ended and left the worklist; its sample and results stayed.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Worklist")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Samples s WHERE NOT EXISTS"
                                   " (SELECT 1 FROM Results WHERE Res_SamplesID = s.Samples_ID)")),
              0);
    // The ordered tests of the first patient make its FT3/FT4 ratio, shipped available.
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
    // Both adjustor levels went into one finished adjustment of the TSH kit, beside the one
    // each kit was shipped with.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM AdjustmentHistories"
                                   " WHERE AdjHist_CalibrationStatus <> 9"
                                   " AND AdjHist_ID IN (SELECT AS_AdjustmentHistoriesID"
                                   " FROM AdjustorSamples)")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT AS_AdjustmentHistoriesID)"
                                   " FROM AdjustorSamples WHERE AS_AdjustmentHistoriesID > 0")),
              1);
    EXPECT_EQ(QueryValue(m_database->connection(), QStringLiteral("PRAGMA integrity_check")),
              QStringLiteral("ok"));
}

// A run in simulation with printing under a umask that lets everyone read: everything the
// program wrote (the database and its logs, the lock, the settings, the simulator's log with its
// patient lines, the printouts and the folders made for them, a saved worklist) is its owner's
// alone.
class PrivateRunFilesTest : public InstrumentRunStoreTest
{
protected:
    void SetUp() override
    {
        m_previousMask = umask(0);
        InstrumentRunStoreTest::SetUp();
    }

    void TearDown() override
    {
        InstrumentRunStoreTest::TearDown();
        umask(m_previousMask);
    }

    mode_t m_previousMask = 0;
};

TEST_F(PrivateRunFilesTest, EverythingTheRunWroteIsItsOwnersAlone)
{
    SingleInstanceLock lock;
    ASSERT_TRUE(lock.Acquire());
    // The program's own services, with the settings file as the first start writes it, then
    // changed.
    RegisterServiceComponents();
    const std::shared_ptr<Registry> settings = New<Registry>();
    settings->Save(Settings::SimulatorSpeed, QStringLiteral("NoWait"));
    settings->Save(Settings::PathToReportOutput, tempPath(QStringLiteral("printed/reports/")));
    Printer::setSystemPrinterAllowed(false);
    AddPatient(1, QStringLiteral("ACC-1"));
    StartSimulator(QString());
    ASSERT_TRUE(WaitUntil(
        [&] { return Count(QStringLiteral("SELECT COUNT(*) FROM Samples")) == 1; }, 30000))
        << SimulatorLog().toStdString();
    SqlQuery(*m_database, QStringLiteral("UPDATE Results SET Res_TimeCreated = :time"))
        .bind(QStringLiteral(":time"),
              QDateTime::currentDateTimeUtc().addDays(-1).toString(Qt::ISODateWithMs))
        .exec();
    ReportManagerClass().AutoPrint();
    WorklistLines saved;
    saved.Patients.append(
        {2, 1, QStringLiteral("ACC-2"), QStringLiteral("Doe"), {}, {}, 0, QDate(), {}, {}});
    WorklistFileWriter(DisplayFormatter()).write(tempPath(QStringLiteral("worklist.txt")), saved);

    const QStringList madeByTheTest = {tempPath({}), settingsDir(), dataDir(),
                                       tempPath(QStringLiteral("scenario.msg"))};
    QStringList checked;
    QDirIterator written(tempPath({}), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QFileInfo entry(written.next());
        if (madeByTheTest.contains(entry.absoluteFilePath()))
            continue;
        checked.append(entry.fileName());
        EXPECT_EQ(entry.permissions() & AllPermissions,
                  entry.isDir() ? OwnerFolderPermissions : OwnerFilePermissions)
            << entry.absoluteFilePath().toStdString();
    }
    for (const QString &expected :
         {QStringLiteral("tessaryn.db"), QStringLiteral("tessaryn.db-wal"),
          QStringLiteral("TESSARYN.ini"), QStringLiteral("simulator.log"),
          QStringLiteral("printed"), QStringLiteral("worklist.txt")})
        EXPECT_TRUE(checked.contains(expected)) << expected.toStdString() << " was not written";
    EXPECT_TRUE(std::any_of(checked.cbegin(), checked.cend(), [](const QString &name) {
        return name.endsWith(".pdf");
    })) << checked.join(u' ').toStdString();
}

TEST_F(InstrumentRunStoreTest, ALogOffMidRunLeavesNoEntryInProcessForEver)
{
    for (qint16 cup = 1; cup <= 6; ++cup)
        AddPatient(cup, QStringLiteral("ACC-%1").arg(cup));
    const QString inProcess =
        QStringLiteral("SELECT COUNT(*) FROM Worklist WHERE Worklist_SampleStatus <> 0");
    StartSimulator(QString::fromUtf8(ShippedReagentLines()));
    ASSERT_TRUE(WaitUntil([&] { return Count(inProcess) >= 2; }, 30000));
    // As the session's end does: the port closes with entries under way.
    m_port->Close();
    QCoreApplication::processEvents();
    const qint32 left = Count(inProcess);
    ASSERT_GE(left, 2);
    // Named as the operator knows them: kind, cup and accession.
    QStringList named;
    SqlQuery leftEntries(*m_database,
                         QStringLiteral("SELECT Worklist_SampleCupNum, PatWL_AccNum FROM Worklist"
                                        " JOIN PatWL ON PatWL_WorklistID = Worklist_ID"
                                        " WHERE Worklist_SampleStatus <> 0 ORDER BY Worklist_ID"));
    leftEntries.exec();
    while (leftEntries.next())
        named.append(QStringLiteral("patient cup %1 %2")
                         .arg(leftEntries.value<qint32>(0))
                         .arg(leftEntries.value<QString>(1)));
    leftEntries.finish();
    const QString listed = named.join(QStringLiteral(", "));

    StartSimulator(QString::fromUtf8(ShippedReagentLines()));

    ASSERT_TRUE(WaitUntil(
        [&] { return Count(QStringLiteral("SELECT COUNT(*) FROM Worklist")) == 0; }, 30000))
        << SimulatorLog().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Samples")), 6);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT Samples_WorklistID) FROM Samples")), 6);
    EXPECT_TRUE(SimulatorLog().contains(
        QStringLiteral(" RESTART %1 entries run again from the beginning: %2\n")
            .arg(left)
            .arg(listed)))
        << SimulatorLog().toStdString();
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentLinkError::EntriesRunAgain});
    EXPECT_EQ(ReportedAdditions().value(0),
              QStringLiteral("%1 entries: %2.").arg(left).arg(listed));
}

} // namespace

namespace {

// A result reads alike wherever the operator meets it: the home screen's recent results (the
// latest result the system object announces) show the value and unit of the printed report,
// which the review and the LIS take from the same rule. A new database shows FT4 in pmol/L
// (12.87 to the ng/dL the instrument reports): 1.62 ng/dL is 20.8494, 20.85 pmol/L.
TEST_F(InstrumentRunStoreTest, TheLatestResultReadsAsTheReportShowsIt)
{
    const qint32 entry = AddPatient(1, QStringLiteral("ACC-9"));
    StartByteLine();
    FinishedSample sample = Sample(WorklistKind::Patient, entry,
                                   {Result(*m_database, QStringLiteral("TSH"), 2.346),
                                    Result(*m_database, QStringLiteral("FT4"), 1.62)});
    sample.Cup = 1;
    sample.Accession = QStringLiteral("ACC-9");
    Arrive(RunMessage::WriteFinished(sample).toUtf8() + '\n');
    ASSERT_TRUE(ReportedAdditions().isEmpty()) << ReportedAdditions().join('\n').toStdString();

    ResultSummaryRecord latest;
    m_system->GetLatestResult(latest);
    EXPECT_EQ(latest.Test, QStringLiteral("FT4"));
    // The report speaks the program's texts.
    RegisterServiceComponents();
    EXPECT_EQ(latest.Result, QStringLiteral("20.85 pmol/L"));

    const qint32 sampleKey = Count(QStringLiteral("SELECT MAX(Samples_ID) FROM Samples"));
    const std::optional<QVariantList> rows =
        SampleReports::MemberRows(NumberedReports::LongPatientReport, sampleKey);
    ASSERT_TRUE(rows);
    QStringList printed;
    for (const QVariant &row : *rows) {
        const QVariantMap cells = row.toMap();
        printed << cells.value(QStringLiteral("TestName")).toString() + QLatin1Char('=') +
                       cells.value(QStringLiteral("Result")).toString() + QLatin1Char(' ') +
                       cells.value(QStringLiteral("Units")).toString();
    }
    EXPECT_TRUE(printed.contains(QStringLiteral("FT4=") + latest.Result))
        << printed.join(", ").toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8("TSH=2.35 µIU/mL")))
        << printed.join(", ").toStdString();
}

} // namespace
