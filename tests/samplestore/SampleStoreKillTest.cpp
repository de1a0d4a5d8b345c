#include "support/AppFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"

#include <QProcess>
#include <QThread>

namespace {

QString Value(const Database &database, const QString &statement)
{
    return QueryValue(database.connection(), statement);
}

qint64 Count(const Database &database, const QString &statement)
{
    return Value(database, statement).toLongLong();
}

class SampleStoreKillTest : public AppFixture
{
protected:
    // Runs the writer until it has reported `stored` more samples, lets it go on for `lag`
    // microseconds (so the kill falls at another step of its next sample each round), then
    // kills it with SIGKILL wherever it is.
    void runAndKill(int stored, unsigned long lag)
    {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::SeparateChannels);
        writer.setStandardErrorFile(QProcess::nullDevice());
        writer.start(QStringLiteral(SAMPLE_STORE_WRITER), {path()});
        ASSERT_TRUE(writer.waitForStarted());
        int reported = 0;
        while (reported < stored) {
            ASSERT_TRUE(writer.canReadLine() || writer.waitForReadyRead(30000))
                << "the writer stopped after " << reported << " samples";
            while (writer.canReadLine()) {
                writer.readLine();
                ++reported;
            }
        }
        QThread::usleep(lag);
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished());
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
    }

    QString path() const { return dataDir() + QStringLiteral("/killed.db"); }
};

TEST_F(SampleStoreKillTest, AKilledWriterLeavesWholeSamplesAndNoLostEntry)
{
    qint64 samplesBefore = 0;
    {
        // The seeded ratios, shipped unavailable, are stored with every sample here.
        OpenResult created = Database::open(path());
        ASSERT_TRUE(created.isOpen()) << created.message.toStdString();
        SqlQuery(*created.database, QStringLiteral("UPDATE RatioDefConfig SET RDC_Active = 1"))
            .exec();
    }
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const int stored = 1 + round % 4 * 3;
        ASSERT_NO_FATAL_FAILURE(runAndKill(stored, 500ul * round));

        OpenResult opened = Database::open(path());
        ASSERT_TRUE(opened.isOpen()) << opened.message.toStdString();
        const Database &database = *opened.database;
        EXPECT_EQ(Value(database, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(Value(database, QStringLiteral("PRAGMA foreign_key_check")), QString());

        const qint64 samples = Count(database, QStringLiteral("SELECT COUNT(*) FROM Samples"));
        EXPECT_GE(samples, samplesBefore + stored);
        samplesBefore = samples;
        // Every sample whole: its patient row, its four results, its two ratios.
        EXPECT_EQ(Count(database, QStringLiteral("SELECT COUNT(*) FROM Samples WHERE"
                                                 " (SELECT COUNT(*) FROM Results"
                                                 "  WHERE Res_SamplesID = Samples_ID) <> 4"
                                                 " OR (SELECT COUNT(*) FROM RatioResults"
                                                 "  WHERE RR_SampleID = Samples_ID) <> 2"
                                                 " OR NOT EXISTS (SELECT 1 FROM PatientSamples"
                                                 "  WHERE PS_SamplesID = Samples_ID)")),
                  0);
        // Every entry ever made is either still waiting or stored, never both, never neither.
        EXPECT_EQ(Count(database, QStringLiteral("SELECT COUNT(*) FROM Samples"
                                                 " JOIN Worklist ON Worklist_ID ="
                                                 " Samples_WorklistID")),
                  0);
        EXPECT_EQ(Count(database, QStringLiteral("SELECT (SELECT COUNT(*) FROM Worklist)"
                                                 " + (SELECT COUNT(DISTINCT Samples_WorklistID)"
                                                 " FROM Samples)"
                                                 " - (SELECT seq FROM sqlite_sequence"
                                                 " WHERE name = 'Worklist')")),
                  0);
    }
}

} // namespace
