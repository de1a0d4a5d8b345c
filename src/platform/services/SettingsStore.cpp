/*
 * Keeps one settings file per folder in memory and in step with the disk. forFolder hands every
 * caller for the same path one shared store. Each public call takes the store's mutex and
 * refreshes first, reloading when the file's existence, size or modification time differ from what
 * was last read or written. A missing file is filled with the first-start settings and written.
 * One that cannot be read switches the store to built-in values that are not written back until a
 * changed file reads cleanly.
 */
#include "platform/services/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "components/ComError.h"
#include "components/Registry.h"
#include "components/WholeFile.h"
#include "platform/files/AppPaths.h"
#include "platform/files/PrivateFiles.h"
#include "platform/services/SettingsDefaults.h"

namespace {

const QString ErrorSource = QStringLiteral("Registry");

} // namespace

std::shared_ptr<SettingsStore> SettingsStore::forFolder(const QString &folder)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<SettingsStore>> stores;
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("TESSARYN.ini"));
    QMutexLocker lock(&mutex);
    // The map keeps a reference to each store, so a store made here lasts until the process ends
    // and later calls get the same one.
    std::shared_ptr<SettingsStore> &store = stores[path];
    if (!store)
        store = std::make_shared<SettingsStore>(path);
    return store;
}

SettingsStore::SettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

QString SettingsStore::value(const QString &section, const QString &key)
{
    QMutexLocker lock(&m_mutex);
    refresh();
    return m_document.value(section, key);
}

void SettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    // The names and the value are checked before the lock is taken, so a bad argument throws
    // without the file being read.
    for (const QString &problem :
         {IniDocument::sectionProblem(section), IniDocument::keyProblem(key),
          IniDocument::valueProblem(value)}) {
        if (!problem.isEmpty())
            throw ComError(ComError::InvalidArgument, ErrorSource,
                           QStringLiteral("The setting [%1] %2 cannot be stored: %3.")
                               .arg(section, key, problem));
    }
    QMutexLocker lock(&m_mutex);
    refresh();
    // The change goes to a copy that is written first, so a failed write throws with m_document as
    // it was.
    IniDocument changed = m_document;
    changed.setValue(section, key, value);
    QString problem;
    // When the file could not be read, the change is kept in memory only and the file is left
    // untouched.
    if (!m_readOnly && !write(changed, &problem))
        throw ComError(RegistryError::WriteFailed, ErrorSource,
                       QStringLiteral("The settings file \"%1\" cannot be written: %2.")
                           .arg(m_filePath, problem));
    m_document = changed;
}

QString SettingsStore::lastError()
{
    QMutexLocker lock(&m_mutex);
    refresh();
    return m_error;
}

bool SettingsStore::unreadable()
{
    QMutexLocker lock(&m_mutex);
    refresh();
    return m_readOnly;
}

SettingsStore::FileStamp SettingsStore::currentStamp() const
{
    const QFileInfo info(m_filePath);
    if (!info.exists())
        return FileStamp{};
    return FileStamp{true, info.size(), info.lastModified()};
}

void SettingsStore::refresh()
{
    if (!m_loaded) {
        load();
        m_loaded = true;
        return;
    }
    // A file deleted while the program runs is written again, from memory, by the next save.
    const FileStamp stamp = currentStamp();
    // An unchanged stamp means no reload, so reading a setting costs one look at the file's
    // details.
    if (stamp.exists && stamp != m_stamp)
        load();
}

void SettingsStore::load()
{
    m_stamp = currentStamp();
    m_readOnly = false;
    m_error.clear();
    if (!m_stamp.exists) {
        m_document = FirstStartSettings(AppPaths::resourceDir(), AppPaths::dataDir());
        QString problem;
        // A failed first write leaves m_readOnly false, so each later setValue tries to write
        // again and throws if it still fails.
        if (!write(m_document, &problem))
            m_error = QStringLiteral("The settings file \"%1\" cannot be written: %2. Settings "
                                     "are kept only until the program ends.")
                          .arg(m_filePath, problem);
        return;
    }
    // A folder at the file's path counts as unreadable and is left as it is.
    if (QFileInfo(m_filePath).isDir())
        return useBuiltIn(QStringLiteral("it is a folder"));
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return useBuiltIn(file.errorString());
    QString problem;
    std::optional<IniDocument> parsed = IniDocument::parse(file.readAll(), &problem);
    if (!parsed)
        return useBuiltIn(problem);
    m_document = std::move(*parsed);
}

void SettingsStore::useBuiltIn(const QString &problem)
{
    m_document = FirstStartSettings(AppPaths::resourceDir(), AppPaths::dataDir());
    m_readOnly = true;
    m_error = QStringLiteral("The settings file \"%1\" cannot be read: %2. It is left as it is.")
                  .arg(m_filePath, problem);
}

bool SettingsStore::write(const IniDocument &document, QString *problem)
{
    if (!PrivateFiles::MakeFolder(QFileInfo(m_filePath).absolutePath())) {
        *problem = QStringLiteral("its folder cannot be created");
        return false;
    }
    // The file keeps the access codes' hashes: it is its owner's alone.
    if (const std::optional<WholeFile::Failure> failure =
            WholeFile::Write(m_filePath, document.serialize())) {
        *problem = failure->reason;
        return false;
    }
    // Taking the stamp of this write keeps the next refresh from reloading the file just written.
    m_stamp = currentStamp();
    return true;
}
