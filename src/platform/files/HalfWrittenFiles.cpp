/*
 * TemporaryNames builds anchored patterns for the names files are written under before they take
 * their own, and Remove deletes the plain files in one folder whose names match any of them.
 */
#include "platform/files/HalfWrittenFiles.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace HalfWrittenFiles {

QRegularExpression TemporaryNames(const QString &prefix, const QStringList &suffixes)
{
    // The empty first ending allows nothing after the six characters, so prefix "db." with suffix
    // ".tmp" matches "db.a1B2c3" and "db.a1B2c3.tmp", with the dots escaped.
    QStringList endings{QString()};
    for (const QString &suffix : suffixes)
        endings.append(QRegularExpression::escape(suffix));
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(prefix) + QStringLiteral("[A-Za-z0-9]{6}(?:") +
        endings.join(QLatin1Char('|')) + QLatin1Char(')')));
}

QStringList Remove(const QString &folder, const QList<QRegularExpression> &names)
{
    QStringList removed;
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &file : files) {
        const bool matches =
            std::any_of(names.cbegin(), names.cend(), [&file](const QRegularExpression &name) {
                return name.match(file).hasMatch();
            });
        // Removing a name never follows a link, should one have taken the file's place since.
        if (matches && QFile::remove(dir.filePath(file)))
            removed.append(file);
    }
    // A file that matched but could not be removed is left out.
    return removed;
}

} // namespace HalfWrittenFiles
