// A stop from the system (SIGTERM: the computer shuts down, a service manager stops the program)
// ends the session as a log-off followed by Shut Down would, so the next start finds a session
// that ended in order. A kill, which no program hears, is what the next start asks about.
#include "components/ComponentRegistry.h"
#include "components/MainErrors.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "support/AppFixture.h"
#include "support/LoggedInRun.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <csignal>

namespace {

constexpr qint32 PreviousSessionText = 1482;

class SystemStopTest : public AppFixture
{
protected:
    QString databasePath(const QString &dataDir) const
    {
        return dataDir + QStringLiteral("/tessaryn.db");
    }

    // The newest of the session events, with the store's own integrity check.
    static std::pair<qint32, QString> lastEventAndIntegrity(const QString &path)
    {
        OpenResult opened = Database::open(path);
        if (!opened.isOpen())
            return {0, opened.message};
        const QSqlDatabase connection = opened.database->connection();
        return {QueryValue(connection, QStringLiteral("SELECT SE_Number FROM SessionEvents"
                                                      " ORDER BY SE_ID DESC LIMIT 1"))
                    .toInt(),
                QueryValue(connection, QStringLiteral("PRAGMA integrity_check"))};
    }
};

TEST_F(SystemStopTest, AStopFromTheSystemEndsTheSessionInOrderAndAKillDoesNot)
{
    const struct
    {
        const char *what;
        int signal;
        bool endsInOrder;
    } cases[] = {
        {"stop from the system", SIGTERM, true},
        {"kill", SIGKILL, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Folders of its own for each case: each begins with a first start.
        const QString settings =
            tempPath(QString::fromLatin1(c.what) + QStringLiteral("/settings"));
        const QString data = tempPath(QString::fromLatin1(c.what) + QStringLiteral("/data"));
        ASSERT_TRUE(QDir().mkpath(settings) && QDir().mkpath(data));
        qputenv("TESSARYN_SETTINGS_DIR", settings.toLocal8Bit());
        qputenv("TESSARYN_DATA_DIR", data.toLocal8Bit());
        RegisterServiceComponents();
        // As a session on the serial instrument leaves it: the simulated one never writes it.
        New<Registry>()->SaveBoolean(Settings::RecoveryMode, true);

        {
            LoggedInRun first;
            ASSERT_FALSE(first.waitForSession().isEmpty()) << "the first session did not start";
            ASSERT_TRUE(first.stop(c.signal));
            if (c.endsInOrder) {
                EXPECT_EQ(first.process().exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(first.process().exitCode(), 0);
            }
        }
        // The database was closed: its write-ahead log went back into the file.
        EXPECT_EQ(!QFile::exists(databasePath(data) + QStringLiteral("-wal")), c.endsInOrder);
        EXPECT_EQ(New<Registry>()->GetBoolean(Settings::RecoveryMode), !c.endsInOrder);
        const auto [lastEvent, integrity] = lastEventAndIntegrity(databasePath(data));
        EXPECT_EQ(integrity, QStringLiteral("ok"));
        EXPECT_EQ(lastEvent == MainError::SessionEnded, c.endsInOrder);

        // The question is asked from the session events the database holds, which take the new
        // session's start only once the read of every page behind the start has passed: the
        // operator logs in after that, as one slower than the read does.
        qputenv("TESSARYN_TEST_LOG_IN_AFTER_CHECK", "1");
        const auto unset = qScopeGuard([] { qunsetenv("TESSARYN_TEST_LOG_IN_AFTER_CHECK"); });
        LoggedInRun second;
        const QStringList said = second.waitForSession();
        ASSERT_FALSE(said.isEmpty()) << "the second session did not start";
        const QString previousSession =
            QStringLiteral("asked: ") + New<StringTable>()->GetString(PreviousSessionText);
        EXPECT_EQ(said.contains(previousSession), !c.endsInOrder) << said.join('\n').toStdString();
        ASSERT_TRUE(second.stop(SIGTERM));
        ComponentRegistry::instance().clear();
    }
}

} // namespace
