/*
 * Moves each write-ahead log or rollback journal found beside a database path to a new stamped
 * name, logging each move, and then deletes the shared-memory index. The first rename or removal
 * that fails stops the work and returns its reason, so the caller keeps a new database off that
 * name.
 */
#include "platform/store/LogsLeftBehind.h"

#include "components/OutsideText.h"
#include "platform/store/StoreLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// Beside the log, with when it was set aside; a number more where that name is taken.
QString SetAsideName(const QString &log)
{
    // The stamp is local time to the second, so two set-asides of the same log in one second would
    // share it. The loop below then tries "-2", "-3" and so on until a name is free.
    const QString stamped =
        log + QStringLiteral(".left-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stamped;
    // A dangling link counts as taken. exists() follows the link and reports false, so isSymLink()
    // is checked as well, and a rename never lands on a leftover link.
    for (int more = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++more)
        name = stamped + QLatin1Char('-') + QString::number(more);
    return name;
}

} // namespace

std::optional<QString> SetAsideLogsOfAGoneDatabase(const QString &path)
{
    for (const char *suffix : {"-wal", "-journal"}) {
        const QString log = path + QLatin1String(suffix);
        // The same pair of tests applies to the log itself, so a log that is only a dangling link
        // is still moved rather than skipped.
        if (!QFileInfo::exists(log) && !QFileInfo(log).isSymLink())
            continue;
        const QString kept = SetAsideName(log);
        QFile file(log);
        if (!file.rename(kept))
            return QStringLiteral("%1, left of an earlier database of that name, could not be set "
                                  "aside: %2")
                .arg(ShownOutsideText(log), file.errorString());
        qCWarning(lcStore).noquote()
            << QStringLiteral("The database %1 was not there, but %2 of an earlier database of "
                              "that name was: it is kept as %3, apart from the new database.")
                   .arg(ShownOutsideText(path), ShownOutsideText(log), ShownOutsideText(kept));
    }
    const QString index = path + QStringLiteral("-shm");
    // The index is deleted, not set aside. A failed delete stops the opening just as a failed move
    // does.
    if (QFileInfo::exists(index) && !QFile::remove(index))
        return QStringLiteral("%1, left of an earlier database of that name, could not be removed")
            .arg(ShownOutsideText(index));
    return std::nullopt;
}
