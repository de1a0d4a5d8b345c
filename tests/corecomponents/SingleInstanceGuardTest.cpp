/*
 * Checks SingleInstanceGuard through its lock file in the fixture's data directory. A guard that
 * holds the lock may acquire it again. A second guard is refused until the first is destroyed. A
 * lock naming a process that has ended is taken over.
 */
#include "CoreComponentsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Processes.h"

#include <QFile>
#include <QProcess>

namespace {

class SingleInstanceGuardTest : public CoreComponentsFixture
{
protected:
    QString lockFile() const { return dataDir() + QStringLiteral("/tessaryn.lock"); }
};

TEST_F(SingleInstanceGuardTest, ASecondCopyIsRefusedUntilTheFirstHasGone)
{
    auto first = New<SingleInstanceGuard>();
    ASSERT_TRUE(first->Acquire());
    EXPECT_TRUE(first->Acquire());

    EXPECT_FALSE(New<SingleInstanceGuard>()->Acquire());

    first.reset();
    EXPECT_TRUE(New<SingleInstanceGuard>()->Acquire());
}

TEST_F(SingleInstanceGuardTest, TheLockOfACopyThatHasEndedIsTakenOver)
{
    // A lock file as a copy leaves it when it is killed.
    {
        auto killed = New<SingleInstanceGuard>();
        ASSERT_TRUE(killed->Acquire());
        QFile::copy(lockFile(), lockFile() + QStringLiteral(".kept"));
    }
    // Running a short process to its end gives a process ID that is known to be gone. It replaces
    // the first line of the copied lock, which the test treats as the holder's ID.
    QProcess ended;
    ended.start(QStringLiteral("/usr/bin/true"));
    const qint64 endedID = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    QFile kept(lockFile() + QStringLiteral(".kept"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = kept.readAll().split('\n');
    lines[0] = QByteArray::number(endedID);
    QFile lock(lockFile());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(lines.join('\n'));
    lock.close();

    EXPECT_TRUE(New<SingleInstanceGuard>()->Acquire());
}

} // namespace
