/*
 * Drives BackupAgentServer against a fresh store whose backup folder is set to a temporary path.
 * runBackup records the agent's signals by name in the order they come, and turns a thrown
 * ComError into a single "error N: text" entry, so a test can compare the whole run with one list.
 * The copies are then opened read-only under a connection of their own and compared with the
 * records the store still keeps. Together the tests cover the copy, the event loop during the
 * work, the write-ahead log after compaction, refusals that change nothing, the day-based cleanup
 * of records and the pruning of old backup files.
 */
#include "CoreComponentsFixture.h"

#include "components/BackupAgent.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/store/Database.h"
#include "platform/store/Transaction.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

namespace {

class BackupAgentTest : public CoreComponentsFixture
{
protected:
    void SetUp() override
    {
        CoreComponentsFixture::SetUp();
        // Saved before every test so each backup lands in a folder the test can list and clean up
        // with the rest of its temporary files.
        New<Registry>()->Save(Settings::BackupDir, backupDir());
    }

    QString backupDir() const { return tempPath(QStringLiteral("backup")); }

    // Sorted by name. The tests read the first name as the oldest backup, so they rely on backup
    // names sorting in the order the backups were made.
    QStringList backups() const { return QDir(backupDir()).entryList(QDir::Files, QDir::Name); }

    // Runs a backup and notes its events by name.
    QStringList runBackup()
    {
        // A new agent for each run, so signal connections from an earlier run never add to the
        // list.
        const auto agent = New<BackupAgentServer>();
        QStringList events;
        QObject::connect(agent.get(), &BackupAgentServer::BackupFilesCompleted,
                         [&] { events << QStringLiteral("files"); });
        QObject::connect(agent.get(), &BackupAgentServer::DatabaseCleanupCompleted,
                         [&] { events << QStringLiteral("cleanup"); });
        QObject::connect(agent.get(), &BackupAgentServer::DatabaseCompactingCompleted,
                         [&] { events << QStringLiteral("compacting"); });
        QObject::connect(agent.get(), &BackupAgentServer::BackupCompleted,
                         [&] { events << QStringLiteral("completed"); });
        // A failure leaves RunBackup as a ComError. Catching it keeps the events raised before it,
        // so a list of size one proves the run failed before any step completed.
        try {
            agent->RunBackup();
        } catch (const ComError &error) {
            events << QStringLiteral("error %1: %2").arg(error.number()).arg(error.description());
        }
        return events;
    }

    // The numbers of the session events in a database file, read without changing it.
    static QList<qint32> numbersIn(const QString &path)
    {
        QList<qint32> numbers;
        {
            QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                          QStringLiteral("backup-check"));
            copy.setDatabaseName(path);
            // Read-only, so that checking a backup cannot change the file that is checked.
            copy.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            EXPECT_TRUE(copy.open());
            QSqlQuery query(QStringLiteral("SELECT SE_Number FROM SessionEvents ORDER BY SE_ID"),
                            copy);
            while (query.next())
                numbers << query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("backup-check"));
        return numbers;
    }

    QList<qint32> keptNumbers() const
    {
        QList<qint32> numbers;
        for (const SessionEventRecord &record : keptRecords())
            numbers << record.Number;
        return numbers;
    }
};

const QString FailureEvent = QStringLiteral("error %1:").arg(BackupAgentError::Failed);
const QStringList AllEvents = {QStringLiteral("files"), QStringLiteral("cleanup"),
                               QStringLiteral("compacting"), QStringLiteral("completed")};

TEST_F(BackupAgentTest, WritesAReadableCopyAndRaisesItsEventsInOrder)
{
    keep(101, 0);
    keep(102, 1);

    EXPECT_EQ(runBackup(), AllEvents);

    const QStringList files = backups();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QLatin1String("tessaryn-")));
    EXPECT_EQ(numbersIn(QDir(backupDir()).filePath(files[0])), QList<qint32>({101, 102}));
    EXPECT_EQ(keptNumbers(), QList<qint32>({101, 102}));
}

// The copy and the compaction run beside the thread that asked for them: its events are handled
// meanwhile (the progress panel paints), not only once the backup is done.
TEST_F(BackupAgentTest, EventsAreHandledWhileTheDatabaseIsCopiedAndCompacted)
{
    keep(101, 0);
    const auto agent = New<BackupAgentServer>();
    QStringList handled;
    // singleShot(0) only queues the call on this thread's event loop. A name reaches the list only
    // if that loop runs, so "copy" lands before "files" only when events are handled while the
    // copy runs. The text is captured by value because the argument does not outlive the call.
    const auto postEvent = [&](const QString &during) {
        QTimer::singleShot(0, [&handled, during] { handled << during; });
    };
    postEvent(QStringLiteral("copy"));
    QObject::connect(agent.get(), &BackupAgentServer::BackupFilesCompleted, [&] {
        handled << QStringLiteral("files");
        // Queued from inside the files handler, so it can only come before "compacting" if the
        // loop also runs while the database is compacted.
        postEvent(QStringLiteral("compaction"));
    });
    QObject::connect(agent.get(), &BackupAgentServer::DatabaseCompactingCompleted,
                     [&] { handled << QStringLiteral("compacting"); });
    agent->RunBackup();
    EXPECT_EQ(handled, (QStringList{"copy", "files", "compaction", "compacting"}));
    EXPECT_EQ(backups().size(), 1);
    EXPECT_EQ(numbersIn(QDir(backupDir()).filePath(backups().value(0))), QList<qint32>({101}));
}

// The compaction rewrites every page of the database through its log; the log must not keep that
// size on the disk while the program's own connection stays open for the next session.
TEST_F(BackupAgentTest, TheCompactionGivesItsLogBackWhileTheStoreStaysOpen)
{
    {
        Transaction transaction(database());
        QSqlQuery insert(database().connection());
        ASSERT_TRUE(insert.prepare(QStringLiteral(
            "INSERT INTO SessionEvents (SE_DateTime, SE_Number, SE_Code, SE_Message, SE_Source,"
            " SE_Addition, SE_UserID, SE_Level, SE_Severity, SE_Fatal)"
            " VALUES (:time, 7, 0, :message, '', '', '', 0, 0, 0)")));
        insert.bindValue(QStringLiteral(":time"),
                         QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        insert.bindValue(QStringLiteral(":message"), QString(1000, QLatin1Char('x')));
        // 4000 rows of a 1000-character message, about 4 MB in one transaction. The check below
        // makes sure the database and its log together really exceed 4 MiB before the backup.
        for (int row = 0; row < 4000; ++row)
            ASSERT_TRUE(insert.exec());
        transaction.commit();
    }
    // SQLite's write-ahead log lives beside the database under the same path with "-wal" added.
    const QString log = database().path() + QStringLiteral("-wal");
    ASSERT_GT(QFileInfo(database().path()).size() + QFileInfo(log).size(), 4 * 1024 * 1024);

    EXPECT_EQ(runBackup(), AllEvents);

    EXPECT_LT(QFileInfo(log).size(), 64 * 1024);
    QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM SessionEvents WHERE SE_Number = 7"),
                    database().connection());
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 4000);
    // Releases the count's result before the store is written again through the same connection.
    count.finish();
    // The store must still take writes after the compaction. The new record comes after the 4000,
    // at index 4000.
    keep(101, 0);
    EXPECT_EQ(keptNumbers().size(), 4001);
    EXPECT_EQ(keptNumbers().value(4000), 101);
}

TEST_F(BackupAgentTest, EveryBackupIsANewFile)
{
    keep(101, 0);
    EXPECT_EQ(runBackup(), AllEvents);
    keep(102, 0);
    EXPECT_EQ(runBackup(), AllEvents);

    const QStringList files = backups();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(numbersIn(QDir(backupDir()).filePath(files[0])), QList<qint32>({101}));
    // Sorted by name, files[1] is the later backup and already holds the record kept between the
    // two runs.
    EXPECT_EQ(numbersIn(QDir(backupDir()).filePath(files[1])), QList<qint32>({101, 102}));
}

TEST_F(BackupAgentTest, AFolderThatCannotBeMadeIsRefusedAndNothingChanges)
{
    // A plain file named "a-file" makes "a-file/backup" impossible to create as a folder. The
    // second pass tries an empty folder setting.
    QFile blocker(tempPath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto registry = New<Registry>();
    // The cleanup would delete a 30-day-old record under a one-day limit. Finding 101 still kept
    // proves that a refused backup runs no cleanup either.
    registry->SaveInteger(Settings::MaxDaysNotPatientResults, 1);
    keep(101, 0, QDateTime::currentDateTime().addDays(-30));

    for (const QString &folder : {tempPath(QStringLiteral("a-file/backup")), QString()}) {
        SCOPED_TRACE(folder.toStdString());
        registry->Save(Settings::BackupDir, folder);
        const QStringList events = runBackup();
        ASSERT_EQ(events.size(), 1);
        EXPECT_TRUE(events[0].startsWith(FailureEvent)) << events[0].toStdString();
        EXPECT_EQ(keptNumbers(), QList<qint32>({101}));
    }
}

TEST_F(BackupAgentTest, ABackupDuringAnOpenTransactionFailsAndLeavesNoFile)
{
    keep(101, 0);
    {
        // The transaction stays open across the whole run. The backup must refuse with one error
        // and write no file.
        Transaction transaction(database());
        const QStringList events = runBackup();
        ASSERT_EQ(events.size(), 1);
        EXPECT_TRUE(
            events[0].startsWith(QStringLiteral("error %1:").arg(BackupAgentError::Failed)));
    }
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_EQ(keptNumbers(), QList<qint32>({101}));
}

TEST_F(BackupAgentTest, CleanUpDeletesSessionEventsOlderThanTheSettingsDays)
{
    struct Case
    {
        const char *setting;
        QList<qint32> kept;
    };
    // Only a positive number of days deletes anything. With "5", the record from six days ago goes
    // and those from four days ago and now stay. An empty, zero, negative or non-numeric setting
    // keeps all three.
    const Case cases[] = {
        {"5", {2, 3}}, {"", {1, 2, 3}}, {"0", {1, 2, 3}}, {"-3", {1, 2, 3}}, {"five", {1, 2, 3}},
    };
    const auto registry = New<Registry>();
    for (const Case &row : cases) {
        SCOPED_TRACE(row.setting);
        // Deleting everything before a year from now empties the store, so every row starts from
        // the same three records.
        New<SessionEventStore>()->DeleteBefore(QDateTime::currentDateTime().addYears(1));
        const QDateTime now = QDateTime::currentDateTime();
        keep(1, 0, now.addDays(-6));
        keep(2, 1, now.addDays(-4));
        keep(3, 2, now);
        registry->Save(Settings::MaxDaysNotPatientResults, QString::fromLatin1(row.setting));
        EXPECT_EQ(runBackup(), AllEvents);
        EXPECT_EQ(keptNumbers(), row.kept);
    }
}

TEST_F(BackupAgentTest, CleanUpKeepsTheTenNewestBackupsAndOtherFiles)
{
    QDir().mkpath(backupDir());
    QStringList older;
    // Twelve files named as backups, days 01 to 12. The run adds a thirteenth, and only the ten
    // newest stay: the new one and days 04 to 12. That is why index 0 to 2 must be gone and 10 + 3
    // files remain.
    for (int day = 1; day <= 12; ++day) {
        const QString name =
            QStringLiteral("tessaryn-202401%1-120000-000.db").arg(day, 2, 10, QLatin1Char('0'));
        QFile file(QDir(backupDir()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        older << name;
    }
    // Names that do not match the backup naming are neither counted among the ten nor deleted.
    for (const char *other : {"notes.txt", "tessaryn.db", "tessaryn-2024-old.db"}) {
        QFile file(QDir(backupDir()).filePath(QLatin1String(other)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    EXPECT_EQ(runBackup(), AllEvents);

    const QStringList files = backups();
    for (qsizetype index = 0; index < older.size(); ++index)
        EXPECT_EQ(files.contains(older[index]), index >= 3) << older[index].toStdString();
    for (const char *other : {"notes.txt", "tessaryn.db", "tessaryn-2024-old.db"})
        EXPECT_TRUE(files.contains(QLatin1String(other))) << other;
    EXPECT_EQ(files.size(), 10 + 3);
}

// What a backup ended half-way leaves (the copy and SQLite's journal of it) goes at the next
// backup; files of other names stay.
TEST_F(BackupAgentTest, TheNextBackupRemovesWhatAnEndedBackupLeft)
{
    QDir().mkpath(backupDir());
    // The copy a cut-short backup leaves and SQLite's "-journal" beside it. The others differ only
    // in their ending and must survive.
    const QStringList leftovers = {
        QStringLiteral("tessaryn-20240101-120000-000.db.tessaryn-tmp-Ab12Cd"),
        QStringLiteral("tessaryn-20240101-120000-000.db.tessaryn-tmp-Ab12Cd-journal")};
    const QStringList others = {QStringLiteral("tessaryn-20240101-120000-000.db.partial"),
                                QStringLiteral("notes.tessaryn-tmp-short")};
    for (const QString &name : leftovers + others) {
        QFile file(QDir(backupDir()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 4096 bytes each, so the files are not empty.
        file.write(QByteArray(4096, 'x'));
    }

    EXPECT_EQ(runBackup(), AllEvents);

    const QStringList files = backups();
    for (const QString &name : leftovers)
        EXPECT_FALSE(files.contains(name)) << name.toStdString();
    for (const QString &name : others)
        EXPECT_TRUE(files.contains(name)) << name.toStdString();
    // Only the others and the one new backup are left.
    EXPECT_EQ(files.size(), others.size() + 1);
}

// Backups hold what the database holds: only the account running the program may read them.
TEST_F(BackupAgentTest, BackupsAndTheirNewFolderAreTheOwnersAlone)
{
    // Neither level of this folder exists yet, so the agent creates both and each must come out
    // owner-only.
    const QString nested = tempPath(QStringLiteral("new/backup"));
    New<Registry>()->Save(Settings::BackupDir, nested);

    EXPECT_EQ(runBackup(), AllEvents);

    for (const QString &folder : {tempPath(QStringLiteral("new")), nested})
        EXPECT_EQ(QFileInfo(folder).permissions() & AllPermissions, OwnerFolderPermissions)
            << folder.toStdString();
    const QStringList files = QDir(nested).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(QDir(nested).filePath(files[0])).permissions() & AllPermissions,
              OwnerFilePermissions);
}

} // namespace
