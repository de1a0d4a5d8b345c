#include "support/AppFixture.h"
#include "support/FileModes.h"

#include "platform/RegisterPlatform.h"
#include "platform/store/CurrentDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class DatabaseFromSettingsTest : public AppFixture
{
protected:
    void TearDown() override
    {
        SetCurrentDatabase(nullptr);
        AppFixture::TearDown();
    }

    QString settingsFile() const
    {
        return QDir(settingsDir()).filePath(QStringLiteral("TESSARYN.ini"));
    }

    void writeSettings(const QByteArray &content) const
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

struct SettingsCase
{
    const char *name;
    // "%1" stands for the test's own folder.
    const char *settings;
    const char *mustSay;
};

void PrintTo(const SettingsCase &row, std::ostream *out)
{
    *out << row.name;
}

class RefusedDatabaseSetting : public DatabaseFromSettingsTest,
                               public ::testing::WithParamInterface<SettingsCase>
{};

// Settings that name no usable database stop the start with a message naming the setting and
// the settings file, and leave no file or folder behind.
TEST_P(RefusedDatabaseSetting, NamesTheSettingAndTheFileAndCreatesNothing)
{
    const QString root = tempPath(QStringLiteral("root"));
    ASSERT_TRUE(QDir().mkpath(root));
    writeSettings(QString::fromLatin1(GetParam().settings).arg(root).toUtf8());
    RegisterPlatformComponents();

    const QString problem = OpenDatabaseFromSettings();

    QString mustSay = QString::fromLatin1(GetParam().mustSay);
    if (mustSay.contains(QLatin1String("%1")))
        mustSay = mustSay.arg(root);
    for (const QString &said : {mustSay, QStringLiteral("PATH_TO_DATABASE"), settingsFile()})
        EXPECT_TRUE(problem.contains(said)) << problem.toStdString();
    EXPECT_TRUE(QDir(root).isEmpty());
    EXPECT_TRUE(QDir(dataDir()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedDatabaseSetting,
    ::testing::Values(
        // A data drive that is not mounted must not become a new, empty database.
        SettingsCase{"FolderThatIsNotThere",
                     "[Paths]\nPATH_TO_DATABASE=%1/unmounted/drive/tessaryn.db\n",
                     "%1/unmounted/drive/tessaryn.db"},
        SettingsCase{"EmptySettingsFile", "", "No database file is set"},
        SettingsCase{"SettingsCutBeforeThePath", "[Paths]\nSTANDARD_FILE_LIST=list.txt\n",
                     "No database file is set"},
        SettingsCase{"BlankPath", "[Paths]\nPATH_TO_DATABASE=   \n", "No database file is set"}),
    [](const auto &info) { return std::string(info.param.name); });

// A value of megabytes in the settings is quoted by its start in a message of readable length.
TEST_F(DatabaseFromSettingsTest, AHugePathIsQuotedByItsStart)
{
    const QByteArray huge = "/lab/" + QByteArray(5 * 1024 * 1024, 'x');
    writeSettings("[Paths]\nPATH_TO_DATABASE=" + huge + "/tessaryn.db\n");
    RegisterPlatformComponents();

    const QString problem = OpenDatabaseFromSettings();

    EXPECT_LT(problem.size(), 2000) << problem.left(300).toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("/lab/xxxx"))) << problem.left(300).toStdString();
}

// At the first start the program's own data folder is made, for its owner alone, with the
// database in it.
TEST_F(DatabaseFromSettingsTest, TheFirstStartMakesTheDefaultDataFolder)
{
    const QString folder = tempPath(QStringLiteral("first/start/data"));
    const QByteArray previous = qgetenv("TESSARYN_DATA_DIR");
    qputenv("TESSARYN_DATA_DIR", QFile::encodeName(folder));
    RegisterPlatformComponents();

    const QString problem = OpenDatabaseFromSettings();

    qputenv("TESSARYN_DATA_DIR", previous);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/tessaryn.db")));
    EXPECT_EQ(QFileInfo(folder).permissions() & AllPermissions, OwnerFolderPermissions);
}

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
