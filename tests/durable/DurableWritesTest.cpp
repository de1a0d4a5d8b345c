// What the program must not lose is on the disk before anything counts on it. A file replaced
// whole is flushed under its temporary name, complete, before it takes its own name, and its
// folder is flushed after, so that the name reaches the disk too; a record appended is flushed
// before the append returns, with the folder of a file the append made. A power failure then
// leaves the old file or the new one, never a name on a file cut short. Each writer is driven
// through its own public path while every flush the program makes is watched; at each flush the
// test notes what the folder of the written file then held.
#include "components/BackupAgent.h"
#include "components/ComponentRegistry.h"
#include "components/EditReport.h"
#include "components/FileSync.h"
#include "components/Registry.h"
#include "components/WholeFile.h"
#include "configuration/TemplateFiles.h"
#include "platform/RegisterPlatform.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/frmReportTemplate.h"
#include "platform/files/AppPaths.h"
#include "platform/files/EventsKeptAside.h"
#include "platform/instrument/KeptReagents.h"
#include "platform/instrument/ReceivedJournal.h"
#include "platform/instrument/UnfiledResults.h"
#include "platform/services/DisplayFormatter.h"
#include "platform/services/SettingsDefaults.h"
#include "platform/services/SettingsStore.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "service/ServiceFiles.h"
#include "support/AppFixture.h"
#include "worklist/WorklistFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <mutex>

namespace {

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A flush that reached the disk, with every file of the watched folder as it stood then.
struct Flush
{
    FileSync::Synced what;
    QString path;
    QMap<QString, QByteArray> folder;
};

// Notes every flush of the process while it lives. A write may flush on a thread of its own.
class FlushWatch
{
public:
    explicit FlushWatch(QString folder) : m_folder(std::move(folder))
    {
        FileSync::Watch([this](FileSync::Synced what, const QString &path) {
            Flush flush{what, path, {}};
            const QDir folder(m_folder);
            for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
                flush.folder.insert(folder.filePath(name), Bytes(folder.filePath(name)));
            const std::lock_guard<std::mutex> lock(m_guard);
            m_flushes.append(std::move(flush));
        });
    }
    ~FlushWatch() { FileSync::Watch({}); }

    QList<Flush> flushes()
    {
        const std::lock_guard<std::mutex> lock(m_guard);
        return m_flushes;
    }

private:
    const QString m_folder;
    std::mutex m_guard;
    QList<Flush> m_flushes;
};

enum class Kind {
    Replaced, // written under a temporary name that it then takes
    Appended, // a record added at the file's end
};

// A writer of the program: where it writes, what it finds there before, and the write itself.
struct DurableWrite
{
    const char *name;
    Kind kind;
    // Makes what the write needs in the test's `folder`; gives the folder the file is written in.
    QString (*prepare)(const QString &folder);
    // Writes through the writer's public path; gives the file written.
    QString (*write)(const QString &folder);
    // A record appended to a file that was there needs no flush of its folder.
    bool fileMadeByTheWrite = true;
};

void PrintTo(const DurableWrite &write, std::ostream *out)
{
    *out << write.name;
}

QString Prepared(const QString &folder)
{
    QDir().mkpath(folder);
    return folder;
}

QString SettingsFolder(const QString &)
{
    // The first read writes the first start's settings.
    New<Registry>()->Get(Settings::PathToDatabase);
    return AppPaths::settingsDir();
}

QString SaveSetting(const QString &)
{
    New<Registry>()->Save(Settings::SerialDevice, QStringLiteral("/dev/ttyUSB3"));
    return SettingsStore::forFolder(AppPaths::settingsDir())->filePath();
}

QString SaveWorklistFile(const QString &folder)
{
    WorklistLines lines;
    lines.Patients.append(
        {4, 1, QStringLiteral("ACC4"), QStringLiteral("Doe"), {}, {}, 0, QDate(), {}, {}});
    const QString path = folder + QStringLiteral("/worklist.txt");
    WorklistFileWriter(DisplayFormatter()).write(path, lines);
    return path;
}

QString FactoryTemplate(const QString &folder)
{
    WriteFile(TemplateFiles::FactoryCopyPath(folder + u'/', 0), "TITLE Factory\n");
    WriteFile(TemplateFiles::TemplatePath(folder + u'/'), "TITLE Changed\n");
    return folder;
}

QString RestoreFactoryTemplate(const QString &folder)
{
    EXPECT_TRUE(TemplateFiles::RestoreFactoryCopy(folder + u'/', 0));
    return TemplateFiles::TemplatePath(folder + u'/');
}

QString EditedTemplate(const QString &folder)
{
    New<Registry>()->Save(Settings::PathToReports, folder + u'/');
    WriteFile(TemplateFiles::TemplatePath(folder + u'/'), "TITLE Long\n");
    return folder;
}

// As the operator saves it in the template editor.
QString SaveEditedTemplate(const QString &folder)
{
    const std::shared_ptr<EditReport> editor = New<EditReport>();
    frmReportTemplate *form = nullptr;
    for (Form *shown : Forms())
        form = form ? form : dynamic_cast<frmReportTemplate *>(shown);
    EXPECT_TRUE(form);
    if (form) {
        form->txtTemplate.setText(QStringLiteral("TITLE Long\nTEXT Edited\n"));
        form->SScmdSave.setValue(true);
    }
    editor->Close();
    return TemplateFiles::TemplatePath(folder + u'/');
}

QString CreateDatabase(const QString &folder)
{
    const QString path = folder + QStringLiteral("/created.db");
    const OpenResult result = Database::open(path);
    EXPECT_EQ(result.outcome, OpenOutcome::Fresh) << result.message.toStdString();
    return path;
}

// The database to back up is the current one, as the program's.
QString BackupFolder(const QString &folder)
{
    OpenResult opened = Database::open(AppPaths::dataDir() + QStringLiteral("/tessaryn.db"));
    EXPECT_TRUE(opened.isOpen()) << opened.message.toStdString();
    SetCurrentDatabase(std::move(opened.database));
    New<Registry>()->Save(Settings::BackupDir, Prepared(folder));
    return folder;
}

QString RunBackup(const QString &folder)
{
    EXPECT_NO_THROW(New<BackupAgentServer>()->RunBackup());
    const QStringList backups = QDir(folder).entryList({QStringLiteral("tessaryn-*.db")});
    EXPECT_EQ(backups.size(), 1) << backups.join(u' ').toStdString();
    return backups.isEmpty() ? QString() : QDir(folder).filePath(backups.first());
}

QString ShippedFolders(const QString &)
{
    return Prepared(AppPaths::dataDir() + QStringLiteral("/templates"));
}

QString CopyShippedFiles(const QString &folder)
{
    QString problem;
    EXPECT_TRUE(CopyMissingShippedFiles(AppPaths::resourceDir(), AppPaths::dataDir(), &problem))
        << problem.toStdString();
    const QStringList copies = QDir(folder).entryList({QStringLiteral("*.rpx")}, QDir::Files);
    return copies.isEmpty() ? QString() : QDir(folder).filePath(copies.last());
}

QString KeepReagents(const QString &folder)
{
    const QString path = folder + QStringLiteral("/reagents.txt");
    QString problem;
    EXPECT_TRUE(
        KeptReagents::Write(path, {QStringLiteral("REAGENT 1 TEST=1 NAME=TSH TESTS=20")}, &problem))
        << problem.toStdString();
    return path;
}

QString ServiceSource(const QString &folder)
{
    WriteFile(folder + QStringLiteral("/instrument.cfg"), "SPEED=2\n");
    return folder;
}

QString CopyServiceFile(const QString &folder)
{
    const QString copy = ServiceFiles::TmpCopyPath(folder + QStringLiteral("/instrument.cfg"));
    EXPECT_NO_THROW(ServiceFiles::CopyOver(folder + QStringLiteral("/instrument.cfg"), copy));
    return copy;
}

QString AppendToJournal(const QString &folder)
{
    ReceivedJournal journal(folder + QStringLiteral("/received.journal"));
    QString problem;
    EXPECT_TRUE(journal.Append(QStringLiteral("FINISHED 12"), &problem)) << problem.toStdString();
    return journal.Path();
}

QString JournalHoldingALine(const QString &folder)
{
    AppendToJournal(Prepared(folder));
    return folder;
}

QString DataFolder(const QString &)
{
    return AppPaths::dataDir();
}

QString KeepUnfiledResult(const QString &)
{
    QString problem;
    EXPECT_TRUE(UnfiledResults::Keep(QStringLiteral("the entry left the worklist"),
                                     QStringLiteral("FINISHED 12"), &problem))
        << problem.toStdString();
    return UnfiledResults::Path();
}

// The room for the session's events set aside as a session starts makes their file.
QString EventsRoomSetAside(const QString &)
{
    Prepared(AppPaths::dataDir());
    EventsKeptAside::SetRoomAside();
    return AppPaths::dataDir();
}

QString KeepEventsAside(const QString &)
{
    QString problem;
    EXPECT_TRUE(EventsKeptAside::Keep(
        {{QDateTime::currentDateTime(), 30055, QStringLiteral("Main | ShutDown"), QString(),
          QStringLiteral("NIGHT")}},
        &problem))
        << problem.toStdString();
    return EventsKeptAside::Path();
}

// No printer: the printout becomes a PDF file in the folder.
QString PrintoutFolder(const QString &folder)
{
    Printer::setSystemPrinterAllowed(false);
    Printer::setPdfFolder(Prepared(folder));
    return folder;
}

QString EndPrintout(const QString &)
{
    Printer printer;
    printer.Print(QStringLiteral("(30053) - 14/12/2026 15:30:12 Link lost"));
    EXPECT_NO_THROW(printer.EndDoc());
    return printer.LastOutputPath();
}

const DurableWrite DurableWrites[] = {
    {"Settings", Kind::Replaced, &SettingsFolder, &SaveSetting},
    {"WorklistFile", Kind::Replaced, &Prepared, &SaveWorklistFile},
    {"ReportTemplateRestored", Kind::Replaced, &FactoryTemplate, &RestoreFactoryTemplate},
    {"ReportTemplateEdited", Kind::Replaced, &EditedTemplate, &SaveEditedTemplate},
    {"DatabaseCreated", Kind::Replaced, &Prepared, &CreateDatabase},
    {"Backup", Kind::Replaced, &BackupFolder, &RunBackup},
    {"ShippedFileCopied", Kind::Replaced, &ShippedFolders, &CopyShippedFiles},
    {"SimulatorReagents", Kind::Replaced, &Prepared, &KeepReagents},
    {"ServiceFileCopied", Kind::Replaced, &ServiceSource, &CopyServiceFile},
    {"PdfPrintout", Kind::Replaced, &PrintoutFolder, &EndPrintout},
    {"JournalMade", Kind::Appended, &Prepared, &AppendToJournal},
    {"JournalAppended", Kind::Appended, &JournalHoldingALine, &AppendToJournal, false},
    {"UnfiledResultKept", Kind::Appended, &DataFolder, &KeepUnfiledResult},
    // Made as the session started, its folder not flushed then: the first events kept count on it.
    {"SessionEventsKeptAside", Kind::Appended, &EventsRoomSetAside, &KeepEventsAside},
};

class DurableWriteTest : public AppFixture, public ::testing::WithParamInterface<DurableWrite>
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterPlatformComponents();
    }

    void TearDown() override
    {
        ComponentRegistry::instance().clear();
        SetCurrentDatabase(nullptr);
        AppFixture::TearDown();
    }
};

// Where in `flushes` the written file's data was flushed, last of the write: under a temporary
// name of the file for a file replaced whole, under its own for a record appended; -1 when not.
qsizetype DataFlush(const QList<Flush> &flushes, const QString &file, Kind kind)
{
    const QString temporaries = file + QLatin1String(WholeFile::TemporaryMark);
    for (qsizetype at = flushes.size() - 1; at >= 0; --at) {
        const Flush &flush = flushes[at];
        const bool temporary = flush.path.startsWith(temporaries);
        if (flush.what == FileSync::Synced::File &&
            (kind == Kind::Replaced ? temporary : flush.path == file))
            return at;
    }
    return -1;
}

TEST_P(DurableWriteTest, FlushesTheFileBeforeItsNameAndTheFolderAfter)
{
    const QString folder = GetParam().prepare(tempPath(QStringLiteral("written")));
    ASSERT_FALSE(HasFailure());
    const QString seen = QFileInfo(folder).canonicalFilePath();
    ASSERT_FALSE(seen.isEmpty()) << folder.toStdString();
    QList<Flush> flushes;
    QString written;
    {
        FlushWatch watch(seen);
        written = GetParam().write(folder);
        flushes = watch.flushes();
    }
    ASSERT_FALSE(written.isEmpty());
    const QString file = seen + u'/' + QFileInfo(written).fileName();
    ASSERT_EQ(QFileInfo(written).canonicalFilePath(), file);

    const qsizetype data = DataFlush(flushes, file, GetParam().kind);
    ASSERT_GE(data, 0) << "no flush of the data of " << file.toStdString();
    const QByteArray synced = flushes[data].folder.value(flushes[data].path);
    ASSERT_FALSE(synced.isEmpty()) << flushes[data].path.toStdString();
    if (GetParam().kind == Kind::Replaced) {
        EXPECT_NE(flushes[data].folder.value(file), synced)
            << "the file had its name before its data was on the disk";
    }
    if (!GetParam().fileMadeByTheWrite)
        return;
    EXPECT_TRUE(std::any_of(flushes.cbegin() + data + 1, flushes.cend(), [&](const Flush &flush) {
        return flush.what == FileSync::Synced::Folder && flush.path == seen &&
               flush.folder.value(file) == synced;
    })) << "no flush of the folder after the file had its name";
}

INSTANTIATE_TEST_SUITE_P(Writers, DurableWriteTest, ::testing::ValuesIn(DurableWrites),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
