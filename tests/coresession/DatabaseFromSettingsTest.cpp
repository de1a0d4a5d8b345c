#include "support/AppFixture.h"
#include "support/DamagedRows.h"
#include "support/FileModes.h"

#include "ProgramStart.h"
#include "components/ComponentRegistry.h"
#include "components/Processes.h"
#include "core/frmStartup.h"
#include "platform/RegisterPlatform.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Form.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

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
        SettingsCase{"BlankPath", "[Paths]\nPATH_TO_DATABASE=   \n", "No database file is set"},
        // Only the program's own folder gets a new database: elsewhere a database that is not
        // there was moved, or the folder is not the one meant.
        SettingsCase{"DatabaseMissingFromAnotherFolder", "[Paths]\nPATH_TO_DATABASE=%1/lab.db\n",
                     "The database %1/lab.db does not exist"}),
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

// --- What the start refuses, and what it clears away ------------------------------------------

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Accepts each error box of the start as the operator would, and keeps the text of the last.
class StartErrorReader
{
public:
    StartErrorReader()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_text = box->text();
                box->accept();
            }
        });
        m_poll.start(5);
    }

    const QString &text() const { return m_text; }

private:
    QString m_text;
    QTimer m_poll;
};

// The program's database in the data folder, from which `statements` (one a line) took a part,
// or in which they made one anew otherwise.
void MakeDatabaseWithout(const QString &path, const char *statements)
{
    const OpenResult made = Database::open(path);
    ASSERT_TRUE(made.isOpen()) << made.message.toStdString();
    for (const QString &statement : QString::fromLatin1(statements).split(QLatin1Char('\n')))
        SqlQuery(*made.database, statement).exec();
}

struct DamagedCase
{
    const char *name;
    // Empty: a file of no bytes.
    const char *statement;
    const char *mustSay;
};

void PrintTo(const DamagedCase &row, std::ostream *out)
{
    *out << row.name;
}

class StartRefusesDamagedDatabase : public DatabaseFromSettingsTest,
                                    public ::testing::WithParamInterface<DamagedCase>
{
protected:
    void TearDown() override
    {
        ComponentRegistry::instance().clear();
        DatabaseFromSettingsTest::TearDown();
    }
};

// The program is started as from the desktop, on a database of its own that is damaged inside:
// the start stops with a message that names the file and the part that is gone or defined
// otherwise, and the file is left byte for byte, with no journal beside it.
TEST_P(StartRefusesDamagedDatabase, WithAMessageNamingTheFileAndThePart)
{
    const QString path = dataDir() + QStringLiteral("/tessaryn.db");
    if (*GetParam().statement) {
        ASSERT_NO_FATAL_FAILURE(MakeDatabaseWithout(path, GetParam().statement));
    } else {
        QFile empty(path);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    const QByteArray before = Bytes(path);
    const StartErrorReader shown;

    EXPECT_FALSE(StartProgram());

    for (const QString &said :
         {path, QString::fromLatin1(GetParam().mustSay), QStringLiteral("PATH_TO_DATABASE")})
        EXPECT_TRUE(shown.text().contains(said)) << shown.text().toStdString();
    EXPECT_EQ(Bytes(path), before);
    for (const char *journal : Database::JournalSuffixes)
        EXPECT_FALSE(QFileInfo::exists(path + QLatin1String(journal))) << journal;
}

INSTANTIATE_TEST_SUITE_P(
    Start, StartRefusesDamagedDatabase,
    ::testing::Values(DamagedCase{"MissingTable", "DROP TABLE Results",
                                  "is damaged (it lacks table Results)"},
                      DamagedCase{"MissingColumn", "ALTER TABLE PatWL DROP COLUMN PatWL_Comments",
                                  "is damaged (it lacks column PatWL_Comments of table PatWL)"},
                      DamagedCase{"MissingIndex", "DROP INDEX Worklist_ByCup",
                                  "is damaged (it lacks index Worklist_ByCup)"},
                      DamagedCase{"IndexOnAnotherColumn",
                                  "DROP INDEX Worklist_ByCup\n"
                                  "CREATE INDEX Worklist_ByCup ON Worklist (Worklist_ManDilFact)",
                                  "is damaged (index Worklist_ByCup is not defined as the "
                                  "program defines it)"},
                      DamagedCase{"TriggerEmptied",
                                  "DROP TRIGGER QCLevels_AtMostFour\n"
                                  "CREATE TRIGGER QCLevels_AtMostFour BEFORE INSERT ON QCLevels"
                                  " BEGIN SELECT 1; END",
                                  "is damaged (trigger QCLevels_AtMostFour is not defined as the "
                                  "program defines it)"},
                      DamagedCase{"CheckWidened",
                                  "PRAGMA writable_schema = ON\n"
                                  "UPDATE sqlite_schema SET sql = replace(sql, 'PatWL_Sex IN (0,"
                                  " 1, 2)', 'PatWL_Sex IN (0, 1, 2, 3)') WHERE name = 'PatWL'",
                                  "is damaged (column PatWL_Sex of table PatWL is not defined as "
                                  "the program defines it)"},
                      DamagedCase{"ZeroLengthFile", "", "is damaged (the file is empty)"}),
    [](const auto &info) { return std::string(info.param.name); });

class StartOnDamagedRows : public DatabaseFromSettingsTest
{
protected:
    void TearDown() override
    {
        UnloadAllForms();
        ComponentRegistry::instance().clear();
        DatabaseFromSettingsTest::TearDown();
    }
};

// The program is started on a database of its own whose header and definitions are sound but
// some of whose rows are not: the start-up screen comes up before every page is read, and the
// read of them ends the program with the message of a start that refuses the file, which is
// left byte for byte, with no journal beside it.
TEST_F(StartOnDamagedRows, TheStartUpScreenComesUpAndTheReadOfEveryPageEndsTheProgram)
{
    const QString path = dataDir() + QStringLiteral("/tessaryn.db");
    ASSERT_NO_FATAL_FAILURE(MakeDatabaseWithDamagedRows(path));
    const QByteArray before = Bytes(path);
    const StartErrorReader shown;

    ASSERT_TRUE(StartProgram());
    EXPECT_TRUE(DefaultInstance<frmStartup>().IsLoaded());
    // Only a safety net, gone with the test: the program ends by itself once every page is read.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    safetyNet.start(120000);
    EXPECT_EQ(QApplication::exec(), 1);

    for (const QString &said :
         {path, QStringLiteral("is damaged"), QStringLiteral("PATH_TO_DATABASE")})
        EXPECT_TRUE(shown.text().contains(said)) << shown.text().toStdString();
    UnloadAllForms();
    SetCurrentDatabase(nullptr);
    EXPECT_EQ(Bytes(path), before);
    for (const char *journal : Database::JournalSuffixes)
        EXPECT_FALSE(QFileInfo::exists(path + QLatin1String(journal))) << journal;
}

class HalfWrittenFilesTest : public DatabaseFromSettingsTest,
                             public ::testing::WithParamInterface<bool>
{};

// What a copy of the program killed half way through a write leaves goes at the next start, from
// every folder the program writes its own files in: the new database it was building with its
// journals, the settings, a template, a printout, a copied configuration file, the simulator's
// reagents, a backup, each under its temporary name. Nothing else goes: not a file of another name
// (a user's "PatientLong.RPX.backup" no more than a name without its six letters), not what a link
// of such a name points to, nothing in a sub-folder. While another copy runs, whose files these
// may be, nothing goes at all.
TEST_P(HalfWrittenFilesTest, AreRemovedAtTheNextStartOnlyWhileNoOtherCopyRuns)
{
    const bool anotherCopyRuns = GetParam();
    const QString data = dataDir() + QLatin1Char('/');
    const QString settings = settingsDir() + QLatin1Char('/');
    const QStringList halfWritten = {
        data + "tessaryn.db.tessaryn-tmp-AbCdEf",
        data + "tessaryn.db.tessaryn-tmp-AbCdEf-wal",
        data + "tessaryn.db.tessaryn-tmp-AbCdEf-shm",
        data + "tessaryn.db.tessaryn-tmp-XyZabc-journal",
        data + "simulator-reagents.txt.tessaryn-tmp-QwErTy",
        settings + "TESSARYN.ini.tessaryn-tmp-Zx12Cv",
        data + "templates/PatientLong.RPX.tessaryn-tmp-9aB8cD",
        data + "reports/QC-Run-Report-20240101-120000.pdf.tessaryn-tmp-Pr1nt0",
        data + "instrument/config/instrument.cfg.tessaryn-tmp-Qq0000",
        data + "backup/tessaryn-20240101-120000-000.db.tessaryn-tmp-Ab12Cd",
        data + "backup/tessaryn-20240101-120000-000.db.tessaryn-tmp-Ab12Cd-journal"};
    const QStringList others = {data + "simulator-reagents.txt",
                                data + "tessaryn.db.tessaryn-tmp-abc",
                                data + "tessaryn.db.tessaryn-tmp-AbCdEf-old",
                                data + "tessaryn.db.new-AbCdEf",
                                data + "notes.txt",
                                settings + "TESSARYN.ini.AbCdEf",
                                data + "templates/PatientLong.RPX.backup",
                                data + "reports/QC-Run-Report-20240101-120000.pdf",
                                data + "instrument/config/instrument.tmp"};
    for (const QString &path : halfWritten + others) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept?");
    }
    const QString outside = tempPath(QStringLiteral("outside.txt"));
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("outside");
    target.close();
    const QString link = data + QStringLiteral("templates/PatientLong.RPX.tessaryn-tmp-LiNkEd");
    ASSERT_TRUE(QFile::link(outside, link));
    ASSERT_TRUE(QDir(dataDir()).mkdir(QStringLiteral("sub")));
    QFile inSub(data + QStringLiteral("sub/tessaryn.db.tessaryn-tmp-AbCdEf"));
    ASSERT_TRUE(inSub.open(QIODevice::WriteOnly));
    inSub.close();
    RegisterPlatformComponents();
    const std::shared_ptr<SingleInstanceGuard> running = New<SingleInstanceGuard>();
    if (anotherCopyRuns) {
        ASSERT_TRUE(running->Acquire());
    }

    const QString problem = OpenDatabaseFromSettings();

    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    for (const QString &path : halfWritten)
        EXPECT_EQ(QFileInfo::exists(path), anotherCopyRuns) << path.toStdString();
    for (const QString &path : others)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Bytes(outside), QByteArray("outside"));
    EXPECT_TRUE(inSub.exists());
    EXPECT_TRUE(QFileInfo::exists(dataDir() + QStringLiteral("/tessaryn.db")));
    ComponentRegistry::instance().clear();
}

// A shipped file that cannot be copied (here its folder is taken by a file) does not stop the
// start: the start says which, and the next start copies it once it can.
TEST_F(DatabaseFromSettingsTest, AShippedFileThatCannotBeCopiedIsSaidAndTheStartGoesOn)
{
    const QString templates = dataDir() + QStringLiteral("/templates");
    QFile blocking(templates);
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    RegisterPlatformComponents();
    QStringList notices;

    EXPECT_EQ(OpenDatabaseFromSettings({}, &notices), QString());

    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(templates)) << notices.first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(dataDir() + QStringLiteral("/instrument/config/instrument.cfg")));
    SetCurrentDatabase(nullptr);
    ComponentRegistry::instance().clear();

    ASSERT_TRUE(blocking.remove());
    RegisterPlatformComponents();
    notices.clear();
    EXPECT_EQ(OpenDatabaseFromSettings({}, &notices), QString());
    EXPECT_EQ(notices, QStringList());
    EXPECT_TRUE(QFileInfo::exists(templates + QStringLiteral("/PatientLong.RPX")));
    ComponentRegistry::instance().clear();
}

INSTANTIATE_TEST_SUITE_P(Start, HalfWrittenFilesTest, ::testing::Bool(), [](const auto &info) {
    return std::string(info.param ? "AnotherCopyRuns" : "Alone");
});

} // namespace
