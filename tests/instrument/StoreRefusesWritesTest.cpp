#include "StoreLinkFixture.h"
#include "components/InstrumentLink.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "support/RunSamples.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace {

using namespace RunSamples;

// Another program on the same database file that holds its write lock until it lets it go, for
// longer than the store waits for a lock.
class LockHolder
{
public:
    explicit LockHolder(const QString &path)
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        connection.setDatabaseName(path);
        EXPECT_TRUE(connection.open());
        SqlQuery(connection, QStringLiteral("BEGIN IMMEDIATE")).exec();
    }
    ~LockHolder()
    {
        QSqlDatabase::database(Name, false).close();
        QSqlDatabase::removeDatabase(Name);
    }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    void LetGo()
    {
        SqlQuery(QSqlDatabase::database(Name, false), QStringLiteral("ROLLBACK")).exec();
    }

private:
    static inline const QString Name = QStringLiteral("another-program");
};

class StoreRefusesWritesTest : public StoreLinkFixture
{
protected:
    QByteArray FinishedLine(qint32 sampleID, qint32 entry, qint16 cup) const
    {
        return QStringLiteral("FINISHED %1 KIND=1 ENTRY=%2 CUP=%3 READ=2026-12-14T10:15:00 ACC=W%3"
                              " T1=TSH S1=20 V1=2.35 CPS1=2845 KIT1=%4 AT1=2026-12-14T10:14:00"
                              " DEC1=2 RESULTS=1\n")
            .arg(sampleID)
            .arg(entry)
            .arg(cup)
            .arg(KitLotOf(*m_database, QStringLiteral("TSH")))
            .toUtf8();
    }
};

// Over the serial line, where a finished sample is reported once: while another program holds
// the database, the samples wait with their entries on the worklist; once it lets go they are
// stored in the order they finished, each once, and the operator was told once of each turn.
TEST_F(StoreRefusesWritesTest, FinishedSamplesWaitForTheLockAndAreStoredInOrderOnce)
{
    const qint32 entries[] = {AddPatient(12, QStringLiteral("W12")),
                              AddPatient(13, QStringLiteral("W13")),
                              AddPatient(14, QStringLiteral("W14"))};
    StartByteLine();
    // Waiting out a lock takes this long instead of seconds.
    SqlQuery(*m_database, QStringLiteral("PRAGMA busy_timeout = 50")).exec();
    LockHolder another(m_database->path());

    Arrive(FinishedLine(8001, entries[0], 12) + FinishedLine(8002, entries[1], 13));
    Arrive(FinishedLine(8003, entries[2], 14));

    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Samples")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Worklist")), 3)
        << RunState().toStdString();
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::SamplesWaitForStore});
    EXPECT_TRUE(ReportedAdditions().value(0).contains(
        QStringLiteral("FINISHED 8001 ENTRY=%1 (cup 12)").arg(entries[0])))
        << ReportedAdditions().value(0).toStdString();
    EXPECT_EQ(m_resultChannel->PublishedIDs().count(ResultDataEvent::NewResult), 0);

    another.LetGo();
    ASSERT_TRUE(WaitUntil(
        [this] { return Count(QStringLiteral("SELECT COUNT(*) FROM Samples")) == 3; }, 60000))
        << RunState().toStdString();

    EXPECT_EQ(QueryValue(m_database->connection(),
                         QStringLiteral("SELECT group_concat(Samples_WorklistID, ' ') FROM"
                                        " (SELECT Samples_WorklistID FROM Samples"
                                        " ORDER BY Samples_ID)")),
              QStringLiteral("%1 %2 %3").arg(entries[0]).arg(entries[1]).arg(entries[2]));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Results")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Worklist")), 0);
    EXPECT_EQ(ReportedNumbers(), (QList<qint32>{InstrumentSystemError::SamplesWaitForStore,
                                                InstrumentSystemError::WaitingSamplesStored}));
    EXPECT_EQ(m_resultChannel->PublishedIDs().count(ResultDataEvent::NewResult), 3);
}

} // namespace
