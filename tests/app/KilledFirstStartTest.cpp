#include "TerminalRun.h"
#include "support/AppFixture.h"
#include "support/FileModes.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <iostream>
#include <random>
#include <tuple>

namespace {

constexpr int Rounds = 24;

// Where in the first start a round kills the program: anywhere from its launch to its prompt;
// within 60 ms of its settings file's appearing; within the time the copy takes from the
// templates' folder's appearing, which the copy makes first.
enum class KillAt { AnyMoment, AfterSettings, DuringCopy };
constexpr const char *KilledAfter[] = {"its launch", "the settings file appeared",
                                       "the templates folder appeared"};

// The shipped files the program copies into its data folder, by their paths there.
struct ShippedFile
{
    QString shipped;
    QString copy;
};

// What a killed first start left behind.
struct Left
{
    bool settings = false;
    int copies = 0;
    int temporaries = 0;
    bool database = false;
};

// The program's first start copies the shipped files it may write (the report templates and
// the instrument's configuration file) into its data folder. Killed at any moment of that start,
// the next start must leave every one of them there whole, and nothing half written anywhere,
// however much the killed one had written (its settings file included).
class KilledFirstStartTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        const QString resources = QStringLiteral(TESSARYN_TEST_RESOURCE_DIR);
        for (const auto &[from, to, pattern] :
             {std::tuple{"reports", "templates", "PatientLong*.rpx"},
              std::tuple{"instrument/config", "instrument/config", "*.cfg"}}) {
            const QDir shipped(resources + QLatin1Char('/') + QLatin1String(from));
            for (const QString &name : shipped.entryList({QLatin1String(pattern)}, QDir::Files))
                m_shipped.append(
                    {shipped.filePath(name),
                     dataDir() + QLatin1Char('/') + QLatin1String(to) + QLatin1Char('/') + name});
        }
    }

    // Settings and data folders as before the first start.
    void startAfresh() const
    {
        for (const QString &folder : {settingsDir(), dataDir()}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
    }

    QString settingsFile() const { return settingsDir() + QStringLiteral("/TESSARYN.ini"); }

    QStringList temporaries() const
    {
        QStringList found;
        for (const QString &folder : {settingsDir(), dataDir()}) {
            QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                if (path.contains(QLatin1String(".tessaryn-tmp-")))
                    found.append(path);
            }
        }
        return found;
    }

    Left left() const
    {
        Left what;
        what.settings = QFileInfo::exists(settingsFile());
        for (const ShippedFile &file : m_shipped)
            what.copies += QFileInfo::exists(file.copy) ? 1 : 0;
        what.temporaries = int(temporaries().size());
        what.database = QFileInfo::exists(dataDir() + QStringLiteral("/tessaryn.db"));
        return what;
    }

    void expectEveryCopyWhole() const
    {
        for (const ShippedFile &file : m_shipped) {
            QFile shipped(file.shipped);
            QFile copy(file.copy);
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << file.copy.toStdString();
            EXPECT_EQ(copy.readAll(), shipped.readAll()) << file.copy.toStdString();
            EXPECT_EQ(copy.permissions() & AllPermissions, OwnerFilePermissions)
                << file.copy.toStdString();
        }
        EXPECT_EQ(temporaries(), QStringList());
    }

    QList<ShippedFile> m_shipped;
};

// Waits until the path exists, or the program has gone by itself.
void WaitFor(const QString &path, const TerminalRun &run)
{
    WaitUntil([&path] { return QFileInfo::exists(path); }, run);
}

TEST_F(KilledFirstStartTest, TheNextStartCompletesTheShippedFilesWhereverTheFirstWasKilled)
{
    ASSERT_EQ(m_shipped.size(), 12) << "eleven templates and one configuration file";
    const quint32 seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    // A whole first start first: how long one takes up to its prompt, so the kills of the first
    // kind fall across it.
    startAfresh();
    const qint64 startUs = MicrosecondsToPrompt();
    ASSERT_GT(startUs, 0);
    expectEveryCopyWhole();
    // And how long the copy takes, from its first folder's appearing to its last file's.
    qint64 copyUs = 0;
    {
        startAfresh();
        TerminalRun run("LABUSER");
        WaitFor(dataDir() + QStringLiteral("/templates"), run);
        QElapsedTimer timer;
        timer.start();
        WaitFor(m_shipped.last().copy, run);
        copyUs = timer.nsecsElapsed() / 1000;
        ASSERT_TRUE(run.waitFor("Password: ")) << run.output().toStdString();
    }
    std::cout << "a first start takes " << startUs / 1000.0 << " ms to its prompt, its copy "
              << copyUs / 1000.0 << " ms\n";
    int settingsWithoutEveryCopy = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const auto at = KillAt(round % 3);
        startAfresh();
        qint64 delayUs = 0;
        {
            TerminalRun killed("LABUSER");
            ASSERT_TRUE(killed.started());
            if (at == KillAt::AnyMoment) {
                delayUs = random.bounded(static_cast<int>(startUs));
            } else if (at == KillAt::AfterSettings) {
                WaitFor(settingsFile(), killed);
                delayUs = random.bounded(60000);
            } else {
                WaitFor(dataDir() + QStringLiteral("/templates"), killed);
                delayUs = random.bounded(static_cast<int>(std::max<qint64>(copyUs, 1)));
            }
            QThread::usleep(static_cast<unsigned long>(delayUs));
            kill(killed.pid(), SIGKILL);
            killed.end();
        }
        const Left what = left();
        settingsWithoutEveryCopy += what.settings && what.copies < m_shipped.size() ? 1 : 0;
        std::cout << "round " << round << ": killed " << delayUs / 1000.0 << " ms after "
                  << KilledAfter[int(at)] << "; left settings " << (what.settings ? "yes" : "no")
                  << ", " << what.copies << " of " << m_shipped.size() << " shipped files, "
                  << what.temporaries << " temporary files, database "
                  << (what.database ? "yes" : "no") << '\n';

        TerminalRun next("LABUSER");
        ASSERT_TRUE(next.waitFor("Password: ")) << next.output().toStdString();
        expectEveryCopyWhole();
    }
    std::cout << settingsWithoutEveryCopy << " of " << Rounds
              << " kills left the settings file without every shipped file\n";
    EXPECT_GT(settingsWithoutEveryCopy, 0) << "no kill fell between the settings and the copies";
}

} // namespace
