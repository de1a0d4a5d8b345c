/*
 * Reads the file and folder permissions QFileInfo reports for a database path and turns them into
 * the first problem that stops work on it.
 */
#include "platform/store/DatabaseAccess.h"

#include <QFileInfo>

DatabaseAccess DatabaseAccess::of(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    return DatabaseAccess{file.exists(), file.isReadable(), file.isWritable(), folder.exists(),
                          folder.isWritable()};
}

QString DatabaseAccessProblem(const QString &path, const DatabaseAccess &access)
{
    // The checks run in order: unreadable file, write-protected file, write-protected folder. Only
    // the first is reported, and a missing file or folder raises nothing here.
    if (access.fileExists && !access.fileReadable)
        return QStringLiteral("The database file %1 cannot be read: its permissions do not let "
                              "this user read it.")
            .arg(path);
    if (access.fileExists && !access.fileWritable)
        return QStringLiteral("The database file %1 is write-protected.").arg(path);
    if (access.folderExists && !access.folderWritable)
        return QStringLiteral("The folder %1 is write-protected: the database %2 and its "
                              "journal files must be written there.")
            .arg(QFileInfo(path).absolutePath(), path);
    return {};
}
