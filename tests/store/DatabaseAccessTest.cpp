/*
 * Checks how the store words problems with its database file. DatabaseAccessProblem turns five
 * file-system answers into a message naming the path. DiskFullProblem decides from a SQLite result
 * code and a free-space function whether the disk is full. RaiseStatementFailure maps the same
 * inputs to a ComError number and description. The first two are driven by tables whose rows print
 * and name themselves by their name field. Two file tests then open a real database, one under a
 * cleared umask and one on a file with every permission removed.
 */
#include "StoreTestHelpers.h"
#include "support/AnotherUser.h"
#include "support/AppFixture.h"
#include "support/FileModes.h"

#include "platform/store/Database.h"
#include "platform/store/DatabaseAccess.h"
#include "platform/store/DiskFull.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The path lies directly in DatabaseFolder, so a message can be checked for naming either one.
const QString DatabasePath = QStringLiteral("/lab/data/tessaryn.db");
const QString DatabaseFolder = QStringLiteral("/lab/data");

struct AccessCase
{
    const char *name;
    DatabaseAccess access;
    const char *mustSay; // empty: no problem
    // True when the message must name the folder itself. This is expected only when the folder
    // cannot be written.
    bool namesTheFolder;
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const AccessCase &row, std::ostream *out)
{
    *out << row.name;
}

class DatabaseAccessTest : public ::testing::TestWithParam<AccessCase>
{};

// The file system's answers go in directly, so root (who may read and write anything) sees
// every case too.
TEST_P(DatabaseAccessTest, SaysWhatStopsTheDatabaseAndNamesIt)
{
    const AccessCase &row = GetParam();
    const QString problem = DatabaseAccessProblem(DatabasePath, row.access);
    // An empty mustSay means the row describes a usable setup, so the message must be empty.
    if (QLatin1String(row.mustSay).isEmpty()) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return;
    }
    EXPECT_TRUE(problem.contains(QLatin1String(row.mustSay))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(DatabasePath)) << problem.toStdString();
    // The folder is looked for with a trailing space. "/lab/data/tessaryn.db" always contains
    // "/lab/data", but it never contains "/lab/data ", so only a message that names the folder on
    // its own passes.
    EXPECT_EQ(problem.contains(DatabaseFolder + QStringLiteral(" ")), row.namesTheFolder)
        << problem.toStdString();
}

// NewWithoutItsFolder reports nothing even though neither file nor folder exists.
// UnreadableButWritable is still reported as unreadable. A read-only folder makes even a writable
// or missing file write-protected, and the message names that folder.
const AccessCase AccessCases[] = {
    // exists, readable, writable, folder exists, folder writable
    {"Usable", {true, true, true, true, true}, "", false},
    {"NewInAWritableFolder", {false, false, false, true, true}, "", false},
    {"NewWithoutItsFolder", {false, false, false, false, false}, "", false},
    {"Unreadable", {true, false, false, true, true}, "cannot be read", false},
    {"UnreadableButWritable", {true, false, true, true, true}, "cannot be read", false},
    {"WriteProtected", {true, true, false, true, true}, "is write-protected", false},
    {"InAReadOnlyFolder", {true, true, true, true, false}, "is write-protected", true},
    {"NewInAReadOnlyFolder", {false, false, false, true, false}, "is write-protected", true},
};

INSTANTIATE_TEST_SUITE_P(Store, DatabaseAccessTest, ::testing::ValuesIn(AccessCases),
                         [](const auto &info) { return std::string(info.param.name); });

// 4096 bytes free is the case the rows call a full disk.
qint64 NoRoomLeft(const QString &)
{
    return 4096;
}

qint64 RoomLeft(const QString &)
{
    // The product is 10737418240 bytes. Starting from qint64(10) keeps the multiplication out of
    // int range.
    return qint64(10) * 1024 * 1024 * 1024;
}

// -1 is the answer for a folder whose free space cannot be found.
qint64 RoomUnknown(const QString &)
{
    return -1;
}

struct DiskCase
{
    const char *name;
    // SQLite result code as the row names read it: 10 I/O error, 13 full, 19 constraint, 5 busy, 6
    // locked, and -1 for no code.
    int sqliteCode;
    // Free-space function passed on to both calls, so no row depends on the real disk.
    qint64 (*bytesAvailable)(const QString &);
    // Whether DiskFullProblem must return a message.
    bool full;
    // What a statement failing so raises: a full disk and a lock are causes that pass.
    qint32 raised;
};

void PrintTo(const DiskCase &row, std::ostream *out)
{
    *out << row.name;
}

class DiskFullTest : public ::testing::TestWithParam<DiskCase>
{};

// SQLite says "disk I/O error" when the log's shared memory cannot grow on a full disk.
TEST_P(DiskFullTest, AFullDiskIsCalledFullAndItsFolderNamed)
{
    const DiskCase &row = GetParam();
    // Code 13 always counts as full. Code 10 counts only when the function reports little room, as
    // in 4096 against 10 GiB or unknown.
    const QString problem = DiskFullProblem(DatabasePath, row.sqliteCode, row.bytesAvailable);
    EXPECT_EQ(!problem.isEmpty(), row.full) << problem.toStdString();
    if (row.full) {
        EXPECT_TRUE(problem.contains(QStringLiteral("is full"))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QStringLiteral("folder ") + DatabaseFolder))
            << problem.toStdString();
    }
    try {
        // The same code and free-space function must pick the error number raised for a failing
        // statement.
        RaiseStatementFailure("run", QStringLiteral("INSERT INTO Notes DEFAULT VALUES"),
                              QStringLiteral("what the driver said"), row.sqliteCode, DatabasePath,
                              row.bytesAvailable);
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), row.raised);
        // IsPassing must hold for exactly the DiskFull and Locked numbers and for no other number
        // in the table.
        EXPECT_EQ(StoreError::IsPassing(error.number()),
                  row.raised == StoreError::DiskFull || row.raised == StoreError::Locked);
        if (row.full) {
            // When the disk is full, the raised description is the same text DiskFullProblem gave.
            EXPECT_EQ(error.description(), problem);
        }
    }
}

// Code 10 with 4096 bytes free becomes DiskFull, while code 10 with 10 GiB free stays Failed. Code
// -1 is Failed even on a full disk, and a constraint is Refused whatever the room.
const DiskCase DiskCases[] = {
    {"IoErrorOnAFullDisk", 10, &NoRoomLeft, true, StoreError::DiskFull},
    {"FullOnAFullDisk", 13, &NoRoomLeft, true, StoreError::DiskFull},
    {"IoErrorWithRoomLeft", 10, &RoomLeft, false, StoreError::Failed},
    {"IoErrorWhereTheRoomIsUnknown", 10, &RoomUnknown, false, StoreError::Failed},
    // Room made by another program since the write was refused: the write is tried again.
    {"FullWithRoomLeft", 13, &RoomLeft, true, StoreError::DiskFull},
    {"FullWhereTheRoomIsUnknown", 13, &RoomUnknown, true, StoreError::DiskFull},
    {"ConstraintOnAFullDisk", 19, &NoRoomLeft, false, StoreError::Refused},
    {"NoCodeOnAFullDisk", -1, &NoRoomLeft, false, StoreError::Failed},
    {"BusyWithAnotherConnection", 5, &RoomLeft, false, StoreError::Locked},
    {"LockedWithinTheConnection", 6, &RoomLeft, false, StoreError::Locked},
};

INSTANTIATE_TEST_SUITE_P(Store, DiskFullTest, ::testing::ValuesIn(DiskCases),
                         [](const auto &info) { return std::string(info.param.name); });

class DatabaseFileTest : public AppFixture
{};

// The database holds patient names, birth dates and operator hashes: its file, the write-ahead
// log and shared memory beside it are the owner's alone, whatever the umask.
TEST_F(DatabaseFileTest, TheDatabaseAndItsLogsAreTheOwnersAlone)
{
    // A zero umask lets files be created with whatever mode the open asks for. The later check
    // therefore shows that the store itself narrows the permissions.
    const mode_t previousMask = umask(0);
    const QString path = tempPath(QStringLiteral("tessaryn.db"));
    const OpenResult result = Database::open(path);
    if (result.isOpen())
        SqlQuery(*result.database, QStringLiteral("CREATE TABLE Probe (Probe_ID INTEGER)")).exec();
    // The mask is restored before the assertion, because a failed ASSERT returns at once and would
    // otherwise leave it cleared.
    umask(previousMask);
    ASSERT_TRUE(result.isOpen()) << result.message.toStdString();

    // Masking with AllPermissions drops the file-type and special bits before comparing with the
    // owner-only set.
    for (const QString &file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        EXPECT_EQ(QFileInfo(file).permissions() & AllPermissions, OwnerFilePermissions)
            << file.toStdString();
}

// An unreadable file is not called write-protected: the whole refusal, as the file system
// answers.
TEST_F(DatabaseFileTest, AnUnreadableDatabaseIsRefusedAsUnreadable)
{
    // Root can read a file without any permission bits, so the check is rerun as another user
    // instead.
    if (geteuid() == 0) {
        RerunAsAnotherUser();
        return;
    }
    const QString path = tempPath(QStringLiteral("tessaryn.db"));
    WriteFile(path, "never read");
    // An empty permission set removes every read, write and execute bit.
    ASSERT_TRUE(QFile::setPermissions(path, {}));

    const OpenResult result = Database::open(path);

    // Permissions come back before the checks, so FileBytes can read the file and the fixture can
    // clean it up.
    QFile::setPermissions(path, OwnerFilePermissions);
    EXPECT_EQ(result.outcome, OpenOutcome::CannotOpen);
    EXPECT_TRUE(result.message.contains(QStringLiteral("cannot be read")))
        << result.message.toStdString();
    // The refused open must leave the file's bytes untouched.
    EXPECT_EQ(FileBytes(path), QByteArray("never read"));
}

} // namespace
