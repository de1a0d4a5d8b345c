#include "support/AppFixture.h"

#include "platform/RegisterPlatform.h"
#include "platform/store/CurrentDatabase.h"

#include <QDir>
#include <QFile>

namespace {

class DatabaseFromSettingsTest : public AppFixture
{
protected:
    void TearDown() override
    {
        SetCurrentDatabase(nullptr);
        AppFixture::TearDown();
    }
};

// A damaged settings file must not lead to a database nobody asked for: the start stops,
// naming the file and the database the built-in settings would have used, and creates nothing.
TEST_F(DatabaseFromSettingsTest, DamagedSettingsOpenNoDatabaseAndNameThePathTheyWouldUse)
{
    const QString settingsFile = QDir(settingsDir()).filePath(QStringLiteral("TESSARYN.ini"));
    const QByteArray damaged("[Paths\nPATH_TO_DATABASE=/somewhere/else.db\n");
    ASSERT_TRUE(QDir().mkpath(settingsDir()));
    QFile file(settingsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    const QString defaultDatabase = dataDir() + QStringLiteral("/tessaryn.db");
    RegisterPlatformComponents();

    const QString problem = OpenDatabaseFromSettings();

    EXPECT_TRUE(problem.contains(settingsFile)) << problem.toStdString();
    EXPECT_TRUE(problem.contains(defaultDatabase)) << problem.toStdString();
    EXPECT_TRUE(QDir(dataDir()).isEmpty()) << "no database, no journal files";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
    file.close();
}

} // namespace
