#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "support/AppFixture.h"
#include "support/MissingTool.h"
#include "support/RunSamples.h"
#include "support/SmallDisk.h"

#include <QFileInfo>
#include <optional>

namespace {

using namespace RunSamples;

// The database on a small disk of its own, which another program fills: the write-ahead log
// holds room on it that the database needs, and gives it back, so that what the disk can hold is
// stored.
class FullDiskTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_disk.emplace(tempPath(QStringLiteral("disk")), 8 * 1024 * 1024);
        if (!m_disk->Failure().isEmpty())
            SKIP_OR_FAIL_WITHOUT_TOOL(m_disk->Failure().toStdString());
        m_database = OpenAsCurrent(tempPath(QStringLiteral("disk/tessaryn.db")));
        ASSERT_TRUE(m_database);
        for (qint16 cup = 1; cup <= 2; ++cup)
            m_entries.append(AddPatient(cup, QStringLiteral("A%1").arg(cup)));
    }

    void TearDown() override
    {
        ComponentRegistry::instance().clear();
        SetCurrentDatabase(nullptr);
        m_database.reset();
        m_disk.reset();
        AppFixture::TearDown();
    }

    void store(qint32 entry) const
    {
        New<SampleStore>()->StoreFinishedSample(Sample(
            WorklistKind::Patient, entry, {Result(*m_database, QStringLiteral("TSH"), 2.1)}));
    }

    qint64 logBytes() const
    {
        return QFileInfo(m_database->path() + QStringLiteral("-wal")).size();
    }

    qint64 stored() const
    {
        return QueryValue(m_database->connection(), QStringLiteral("SELECT COUNT(*) FROM Samples"))
            .toLongLong();
    }

    std::optional<SmallDisk> m_disk;
    std::shared_ptr<Database> m_database;
    QList<qint32> m_entries;
};

// Where less than a mebibyte is left once a sample is committed, the log is written back into
// the database and cut to nothing: it does not go on holding room the next samples need.
TEST_F(FullDiskTest, OnANearlyFullDiskTheLogGivesItsRoomBackAfterACommit)
{
    store(m_entries[0]);
    ASSERT_GT(logBytes(), 0);
    ASSERT_TRUE(m_disk->Fill(512 * 1024)) << m_disk->Available();

    store(m_entries[1]);

    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(logBytes(), 0);
}

// A sample that finds the disk full while the log holds room the database does not need (pages
// it already has, written anew) is stored once the log has given that room back; the sample is
// stored once.
TEST_F(FullDiskTest, ASampleThatFindsTheDiskFullIsStoredOnceTheLogGivesItsRoomBack)
{
    SqlQuery(*m_database, QStringLiteral("CREATE TABLE Ballast (b BLOB)")).exec();
    SqlQuery(*m_database, QStringLiteral("INSERT INTO Ballast SELECT randomblob(4000) FROM"
                                         " (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL"
                                         " SELECT i + 1 FROM n WHERE i < 200) SELECT i FROM n)"))
        .exec();
    QueryValue(m_database->connection(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // Blobs of the same size, written anew where they are.
    SqlQuery(*m_database, QStringLiteral("UPDATE Ballast SET b = randomblob(4000)")).exec();
    ASSERT_GT(logBytes(), 200 * 4000);
    ASSERT_TRUE(m_disk->Fill()) << m_disk->Available();

    EXPECT_NO_THROW(store(m_entries[0]));

    EXPECT_EQ(stored(), 1);
}

} // namespace
