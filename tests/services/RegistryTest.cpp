/*
 * Checks the Registry component and the INI document beneath it, on a fixture with test-owned
 * resources and data folders. The tests cover what a first start writes, the copying of shipped
 * files into the data folder, case-insensitive names, and how missing, typed, refused and
 * outside-edited values read. They also cover how an unreadable or unwritable settings file leaves
 * the program on defaults held in memory. Most tests compare what the Registry returns with what
 * readFile finds on disk, so each behaviour is checked in the file as well as in memory.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/services/IniDocument.h"
#include "platform/services/SettingsDefaults.h"
#include "support/FileModes.h"

namespace {

// Adds nothing to the fixture; it only gives the tests a suite name of their own.
class RegistryTest : public ServicesFixture
{};

struct DefaultCase
{
    RegistrySetting setting;
    const char *base; // "resources", "data" or "" for a plain value
    // Appended to the base folder as it stands, so path values begin with a slash and plain values
    // have none.
    const char *value;
};

// Starting with no settings file, building a Registry must report no error and leave a file
// holding the listed defaults.
TEST_F(RegistryTest, FirstStartWritesDefaultsThatPointAtTheShippedAndUserFiles)
{
    // The file must not exist yet, or the test would be reading an older file instead of
    // first-start defaults.
    ASSERT_FALSE(QFile::exists(settingsFile()));
    const auto registry = New<Registry>();
    EXPECT_TRUE(registry->LastError().isEmpty()) << qPrintable(registry->LastError());
    ASSERT_TRUE(QFile::exists(settingsFile()));

    // HelpSpanish points at the English help page by default, and the two modes are stored as the
    // words False and True.
    const DefaultCase cases[] = {
        {Settings::SMessageFile, "resources", "/simulator/default-scenario.msg"},
        {Settings::SMessageLog, "data", "/simulator.log"},
        {Settings::PathToSounds, "resources", "/sounds"},
        {Settings::WarningSound, "", "warning.wav"},
        {Settings::ErrorSound, "", "error.wav"},
        {Settings::SevereSound, "", "severe.wav"},
        {Settings::HelpEnglish, "resources", "/help/en/index.html"},
        {Settings::HelpSpanish, "resources", "/help/en/index.html"},
        {Settings::PathToErrorsDB, "resources", "/errors/errors.tsv"},
        {Settings::ConfigDir, "data", "/instrument/config/"},
        {Settings::ConfigFile, "data", "/instrument/config/instrument.cfg"},
        {Settings::SimulatorReagents, "data", "/simulator-reagents.txt"},
        {Settings::RecoveryMode, "", "False"},
        {Settings::SimulationMode, "", "True"},
        {Settings::DataExportProcessID, "", "0"},
        {Settings::QCGraphProcessID, "", "0"},
        {Settings::PathToReports, "data", "/templates/"},
        {Settings::PathToReportOutput, "data", "/reports/"},
        {Settings::PathToDatabase, "data", "/tessaryn.db"},
        {Settings::BackupDir, "data", "/backup/"},
        {Settings::AmbientSystemHigh, "", "32"},
    };
    // What was written is read back from the file itself, not from memory.
    QString problem;
    // parse signals failure through its result and puts the reason in problem, which the assertion
    // prints.
    const auto onDisk = IniDocument::parse(readFile(settingsFile()), &problem);
    ASSERT_TRUE(onDisk) << qPrintable(problem);
    for (const DefaultCase &row : cases) {
        // Maps the row's base name to the fixture's folder: for example, data with /simulator.log
        // expects the data folder followed by /simulator.log.
        const QString base = QLatin1String(row.base) == QLatin1String("resources") ? resourceDir()
                             : QLatin1String(row.base) == QLatin1String("data")    ? dataDir()
                                                                                   : QString();
        const QString expected = base + QLatin1String(row.value);
        // Each value is checked through Get and again in the parsed file under the setting's own
        // section and key.
        EXPECT_EQ(registry->Get(row.setting), expected) << row.setting.key;
        EXPECT_EQ(onDisk->value(QString::fromLatin1(row.setting.section),
                                QString::fromLatin1(row.setting.key)),
                  expected)
            << row.setting.key;
    }
    // The backup path is also expected under the BackupAgent section's BACKUP_DIR key, with the
    // same value as BackupDir.
    EXPECT_EQ(onDisk->value(QStringLiteral("BackupAgent"), QStringLiteral("BACKUP_DIR")),
              dataDir() + QStringLiteral("/backup/"));
}

// Each start copies the shipped files the program may write that are missing from the data
// folder: a first start all of them, a later one those a killed start did not copy or that were
// removed since. A file that is there stays the user's; the shipped folder is only read.
TEST_F(RegistryTest, EachStartCopiesTheShippedFilesMissingFromTheDataFolder)
{
    // The shipped templates include an upper-case extension, two language variants and a
    // non-template file, FORMAT.md, which must not be copied.
    const QString shipped = resourceDir() + QStringLiteral("/reports/");
    writeFile(shipped + QStringLiteral("PatientLong.RPX"), "TITLE shipped\n");
    writeFile(shipped + QStringLiteral("PatientLong_English.rpx"), "TITLE factory\n");
    writeFile(shipped + QStringLiteral("PatientLong_French.rpx"), "TITLE usine\n");
    writeFile(shipped + QStringLiteral("FORMAT.md"), "about templates\n");
    writeFile(resourceDir() + QStringLiteral("/instrument/config/instrument.cfg"), "CFG\n");
    // The shipped template is made owner-read-only, to show that the copy gets the owner file
    // permissions, not those of its source.
    QFile::setPermissions(shipped + QStringLiteral("PatientLong.RPX"), QFile::ReadOwner);
    // A template the user edited before the settings file was removed stays the user's.
    writeFile(dataDir() + QStringLiteral("/templates/PatientLong_English.rpx"), "TITLE mine\n");
    const auto registry = New<Registry>();
    // The templates folder the copies are expected in, as the Registry reports it.
    const QString templates = registry->Get(Settings::PathToReports);
    QString problem;

    // The first call copies everything missing; the user's English template is already there.
    ASSERT_TRUE(CopyMissingShippedFiles(resourceDir(), dataDir(), &problem))
        << problem.toStdString();

    EXPECT_TRUE(registry->LastError().isEmpty()) << qPrintable(registry->LastError());
    // The new copy has the shipped text, while the user's English template keeps its own.
    EXPECT_EQ(readFile(templates + QStringLiteral("PatientLong.RPX")), "TITLE shipped\n");
    EXPECT_EQ(readFile(templates + QStringLiteral("PatientLong_English.rpx")), "TITLE mine\n");
    EXPECT_FALSE(QFile::exists(templates + QStringLiteral("FORMAT.md")));
    // Masked to the permission bits, the copy's permissions equal the owner file permissions
    // although the source was read-only.
    EXPECT_EQ(QFileInfo(templates + QStringLiteral("PatientLong.RPX")).permissions() &
                  AllPermissions,
              OwnerFilePermissions);
    // The configuration file arrives where ConfigFile points, copied from the shipped instrument
    // folder.
    EXPECT_EQ(readFile(registry->Get(Settings::ConfigFile)), "CFG\n");

    // A second start after an edited copy and two removed files.
    writeFile(templates + QStringLiteral("PatientLong.RPX"), "TITLE edited\n");
    ASSERT_TRUE(QFile::remove(templates + QStringLiteral("PatientLong_French.rpx")));
    ASSERT_TRUE(QFile::remove(registry->Get(Settings::ConfigFile)));

    // Only the two removed files come back; the edited template keeps the user's text.
    ASSERT_TRUE(CopyMissingShippedFiles(resourceDir(), dataDir(), &problem))
        << problem.toStdString();

    EXPECT_EQ(readFile(templates + QStringLiteral("PatientLong.RPX")), "TITLE edited\n");
    EXPECT_EQ(readFile(templates + QStringLiteral("PatientLong_French.rpx")), "TITLE usine\n");
    EXPECT_EQ(readFile(registry->Get(Settings::ConfigFile)), "CFG\n");
    // No files matching the copy's temporary-name pattern may remain in either folder after the
    // copies.
    for (const QString &folder : {templates, registry->Get(Settings::ConfigDir)})
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.tessaryn-tmp-*")}, QDir::Files),
                  QStringList())
            << folder.toStdString();
    // Nothing the program writes is in the shipped folder.
    for (const RegistrySetting &written :
         {Settings::PathToReports, Settings::PathToReportOutput, Settings::ConfigDir,
          Settings::SMessageLog, Settings::SimulatorReagents, Settings::PathToDatabase,
          Settings::BackupDir})
        EXPECT_TRUE(registry->Get(written).startsWith(dataDir() + QLatin1Char('/'))) << written.key;
}

TEST_F(RegistryTest, SectionAndKeyNamesCompareCaseInsensitively)
{
    const auto registry = New<Registry>();
    // Saved under an upper-case section and a lower-case key, then read under two other spellings.
    registry->SaveSetting(QStringLiteral("PATHS"), QStringLiteral("recovery_mode"),
                          QStringLiteral("True"));
    EXPECT_EQ(registry->GetSetting(QStringLiteral("Paths"), QStringLiteral("RECOVERY_MODE")),
              "True");
    EXPECT_EQ(registry->GetSetting(QStringLiteral("paths"), QStringLiteral("Recovery_Mode")),
              "True");

    // One entry in one section, spelled as it first was.
    const QString text = QString::fromUtf8(readFile(settingsFile()));
    // Counting case-insensitively shows one entry and one section header, not one per spelling
    // used.
    EXPECT_EQ(text.count(QStringLiteral("recovery_mode"), Qt::CaseInsensitive), 1);
    EXPECT_EQ(text.count(QStringLiteral("[paths]"), Qt::CaseInsensitive), 1);
    // The file shows [Paths] and RECOVERY_MODE, the spellings already in the file, although the
    // save used PATHS and recovery_mode.
    EXPECT_TRUE(text.contains(QStringLiteral("[Paths]")));
    EXPECT_TRUE(text.contains(QStringLiteral("RECOVERY_MODE=True")));
}

// A missing key, a missing section and settings with no default all read as empty text, and the
// typed reads give an empty optional rather than false or zero.
TEST_F(RegistryTest, MissingValuesReadAsEmptyText)
{
    const auto registry = New<Registry>();
    EXPECT_EQ(registry->GetSetting(QStringLiteral("Paths"), QStringLiteral("NO_SUCH_KEY")), "");
    EXPECT_EQ(registry->GetSetting(QStringLiteral("NoSuchSection"), QStringLiteral("X")), "");
    EXPECT_EQ(registry->Get(Settings::PathToQCExe), "");
    EXPECT_EQ(registry->Get(Settings::CurrentSoftwareVersion), "");
    EXPECT_FALSE(registry->GetBoolean(Settings::PathToQCExe).has_value());
    EXPECT_FALSE(registry->GetInteger(Settings::PathToEventViewerExe).has_value());
}

TEST_F(RegistryTest, ValuesOfTheApplicationKeyLiveOutsideAnySection)
{
    // The first line stands before any section header; spaces around its equals sign are trimmed,
    // and it is not found under Paths.
    writeFile(settingsFile(), "Current Software Version = 3.0.1\n\n[PATHS]\nHELP_ENGLISH=/h\n");
    const auto registry = New<Registry>();
    EXPECT_EQ(registry->Get(Settings::CurrentSoftwareVersion), "3.0.1");
    EXPECT_EQ(registry->Get(Settings::HelpEnglish), "/h");
    EXPECT_EQ(registry->GetSetting(QStringLiteral("Paths"), QStringLiteral("Current Software "
                                                                           "Version")),
              "");
}

TEST_F(RegistryTest, ExistingFileIsReadAsItIsWithoutDefaultsAdded)
{
    // A hand-kept file with a comment and one setting is read as it is: SMessageLog, though it has
    // a default, reads empty.
    writeFile(settingsFile(), "; kept by hand\n[Paths]\nSMESSAGE_FILE=/mine.msg\n");
    const auto registry = New<Registry>();
    EXPECT_EQ(registry->Get(Settings::SMessageFile), "/mine.msg");
    EXPECT_EQ(registry->Get(Settings::SMessageLog), "");
    // The save appends only the new line under its section and keeps the comment, the order and
    // the other lines.
    registry->Save(Settings::QCGraphProcessID, QStringLiteral("4711"));
    EXPECT_EQ(readFile(settingsFile()),
              "; kept by hand\n[Paths]\nSMESSAGE_FILE=/mine.msg\nQCGRAPH_PROCESSID=4711\n");
}

// Two Registry objects share one file, and the reader also sees a later direct write to the file,
// so it does not keep only what it loaded when it was built.
TEST_F(RegistryTest, SavedValuesReachEveryRegistryObjectAndFollowOutsideEdits)
{
    const auto writer = New<Registry>();
    const auto reader = New<Registry>();
    // SaveBoolean stores the word True, as the text read back shows.
    writer->SaveBoolean(Settings::RecoveryMode, true);
    EXPECT_EQ(reader->GetBoolean(Settings::RecoveryMode), true);
    EXPECT_EQ(reader->Get(Settings::RecoveryMode), "True");

    writeFile(settingsFile(), "[Paths]\nRECOVERY_MODE=False\nQCGRAPH_PROCESSID=12\n");
    EXPECT_EQ(reader->GetBoolean(Settings::RecoveryMode), false);
    EXPECT_EQ(reader->GetInteger(Settings::QCGraphProcessID), 12);
}

struct TypedCase
{
    const char *stored;
    std::optional<bool> boolean;
    std::optional<qint32> integer;
};

TEST_F(RegistryTest, TypedReadsAcceptOnlyTheirOwnTexts)
{
    // True and false read as booleans but yes and empty text do not; integers take surrounding
    // blanks and a sign but not a trailing letter or 99999999999, which exceeds qint32. Each text
    // goes through both typed reads, so a boolean text never reads as an integer, nor the reverse.
    const TypedCase cases[] = {
        {"True", true, std::nullopt},        {"false", false, std::nullopt},
        {"yes", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
        {" 42 ", std::nullopt, 42},          {"-7", std::nullopt, -7},
        {"4x", std::nullopt, std::nullopt},  {"99999999999", std::nullopt, std::nullopt},
    };
    const auto registry = New<Registry>();
    for (const TypedCase &row : cases) {
        // Each row overwrites the same setting, so the rows cannot affect one another.
        registry->Save(Settings::DataExportProcessID, QString::fromLatin1(row.stored));
        EXPECT_EQ(registry->GetBoolean(Settings::DataExportProcessID), row.boolean) << row.stored;
        EXPECT_EQ(registry->GetInteger(Settings::DataExportProcessID), row.integer) << row.stored;
    }
}

struct BadNameCase
{
    const char *section;
    const char *key;
    const char *value;
};

TEST_F(RegistryTest, NamesAndValuesThatCannotBeStoredAreRefusedAndChangeNothing)
{
    // Refused are an empty key, a key holding = or [, a key with a leading blank, a bracketed
    // section, and a newline in a section name or a value.
    const BadNameCase cases[] = {
        {"Paths", "", "x"},
        {"Paths", "A=B", "x"},
        {"Paths", " PADDED", "x"},
        {"Paths", "[X", "x"},
        {"[Paths]", "KEY", "x"},
        {"Pa\nths", "KEY", "x"},
        {"Paths", "KEY", "two\nlines"},
    };
    const auto registry = New<Registry>();
    // Taken after the Registry wrote its first-start file, so the comparison sees only the effect
    // of the refused saves.
    const QByteArray before = readFile(settingsFile());
    for (const BadNameCase &row : cases) {
        EXPECT_THROW(registry->SaveSetting(QString::fromLatin1(row.section),
                                           QString::fromLatin1(row.key),
                                           QString::fromLatin1(row.value)),
                     ComError)
            << row.section << " " << row.key;
    }
    EXPECT_EQ(readFile(settingsFile()), before);
    // No refused save leaves a KEY behind, not even in memory.
    EXPECT_EQ(registry->GetSetting(QStringLiteral("Paths"), QStringLiteral("KEY")), "");
}

struct UnreadableCase
{
    const char *name;
    QByteArray content;
};

// Names each parameter by its name alone in gtest's output instead of dumping the content bytes.
void PrintTo(const UnreadableCase &row, std::ostream *out)
{
    *out << row.name;
}

class UnreadableSettingsFile : public ServicesFixture,
                               public ::testing::WithParamInterface<UnreadableCase>
{};

// For each unreadable file the error names the file, Get serves the built-in default, a save is
// kept in memory for this run, and the file stays byte for byte as written.
TEST_P(UnreadableSettingsFile, KeepsDefaultsInMemoryAndLeavesTheFileUntouched)
{
    writeFile(settingsFile(), GetParam().content);
    const auto registry = New<Registry>();

    EXPECT_TRUE(registry->LastError().contains(settingsFile()))
        << qPrintable(registry->LastError());
    EXPECT_EQ(registry->Get(Settings::SMessageFile),
              resourceDir() + QStringLiteral("/simulator/default-scenario.msg"));
    registry->SaveBoolean(Settings::RecoveryMode, true);
    EXPECT_EQ(registry->GetBoolean(Settings::RecoveryMode), true) << "kept for this run";
    EXPECT_EQ(readFile(settingsFile()), GetParam().content);
}

// The last argument names each case, such as LineWithoutEquals; the explicit lengths keep the NUL
// bytes of BinaryData, which would otherwise end the text at the first one.
INSTANTIATE_TEST_SUITE_P(
    Garbage, UnreadableSettingsFile,
    ::testing::Values(UnreadableCase{"LineWithoutEquals", "[Paths]\nthis is no setting\n"},
                      UnreadableCase{"UnclosedSection", "[Paths\nA=1\n"},
                      UnreadableCase{"NotUtf8", QByteArray("A=\xff\xfe\n", 5)},
                      UnreadableCase{"BinaryData", QByteArray("A=1\n\0\0\0", 7)},
                      UnreadableCase{"EmptyKey", "[Paths]\n=value\n"}),
    [](const ::testing::TestParamInfo<UnreadableCase> &info) { return info.param.name; });

// A file that cannot be opened for reading: the same path as a file without read permission.
TEST_F(RegistryTest, SettingsPathThatCannotBeOpenedKeepsDefaults)
{
    // A folder at the settings file's path makes opening it as a file fail.
    QDir().mkpath(settingsFile());
    const auto registry = New<Registry>();
    EXPECT_FALSE(registry->LastError().isEmpty());
    EXPECT_EQ(registry->Get(Settings::RecoveryMode), "False");
    registry->Save(Settings::RecoveryMode, QStringLiteral("True"));
    // The save must not replace the folder with a file.
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
}

TEST_F(RegistryTest, SettingsFolderThatCannotBeCreatedIsReportedAndSavesFail)
{
    // A plain file stands where the settings folder's parent should be, so that folder cannot be
    // created.
    const QString blocker = tempPath(QStringLiteral("blocker"));
    writeFile(blocker, "a file where a folder should be");
    // The environment variable points the settings folder below that file.
    qputenv("TESSARYN_SETTINGS_DIR", (blocker + QStringLiteral("/settings")).toLocal8Bit());

    const auto registry = New<Registry>();
    EXPECT_TRUE(registry->LastError().contains(QStringLiteral("cannot be written")));
    EXPECT_EQ(registry->Get(Settings::WarningSound), "warning.wav");
    // The settings store's own number, not the database's, and the file it could not write.
    try {
        registry->Save(Settings::RecoveryMode, QStringLiteral("True"));
        ADD_FAILURE() << "the save was not refused";
    } catch (const ComError &error) {
        // The error number is RegistryError::WriteFailed, and the description names the full path
        // of the settings file.
        EXPECT_EQ(error.number(), RegistryError::WriteFailed);
        EXPECT_TRUE(error.description().contains(
            QDir(blocker + QStringLiteral("/settings")).filePath(QStringLiteral("TESSARYN.ini"))))
            << error.description().toStdString();
    }
    EXPECT_EQ(registry->Get(Settings::RecoveryMode), "False") << "a failed save changes nothing";
}

TEST(IniDocumentTest, ValuesSurviveAWriteAndARead)
{
    // Values with blanks, quotes, separators, comment marks, brackets, backslashes, non-ASCII
    // letters and an empty string, each of which must come back unchanged after a write and a
    // parse.
    const QStringList values = {
        QStringLiteral("plain"),   QStringLiteral("  padded  "), QStringLiteral("\"quoted\""),
        QStringLiteral("\""),      QStringLiteral("a=b; c"),     QString(),
        QStringLiteral("ünïcödé"), QStringLiteral("C:\\dir\\"),  QStringLiteral("# hash"),
        QStringLiteral("[x]"),     QStringLiteral("\"\""),       QStringLiteral("tail \""),
    };
    IniDocument document;
    for (qsizetype i = 0; i < values.size(); ++i)
        document.setValue(QStringLiteral("S"), QStringLiteral("K%1").arg(i), values.at(i));
    QString problem;
    const auto reread = IniDocument::parse(document.serialize(), &problem);
    ASSERT_TRUE(reread) << qPrintable(problem);
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(reread->value(QStringLiteral("s"), QStringLiteral("k%1").arg(i)), values.at(i))
            << qPrintable(values.at(i));
}

} // namespace
