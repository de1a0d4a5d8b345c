/*
 * Makes folders and files readable by their owner alone: MakeFolder finds the missing levels and
 * creates them top down with 0700, and CreateEmptyFile refuses a path that exists.
 */
#include "platform/files/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace PrivateFiles {

bool MakeFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Walks up from the deepest folder until one exists or the root is reached, the root being its
    // own parent; prepending puts the topmost missing folder first, so each mkdir finds its
    // parent.
    for (QString current = folder; !QFileInfo::exists(current);) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            break;
        current = parent;
    }
    for (const QString &created : missing) {
        // Another process may make the same folder at the same time.
        if (!QDir().mkdir(created, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
            !QFileInfo(created).isDir())
            return false;
    }
    return QFileInfo(folder).isDir();
}

bool CreateEmptyFile(const QString &path, QString *problem)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFile::ReadOwner | QFile::WriteOwner)) {
        *problem = file.errorString();
        return false;
    }
    return true;
}

} // namespace PrivateFiles
