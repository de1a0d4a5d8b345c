#include "platform/store/DiskFull.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

constexpr int SqliteIoError = 10;
constexpr int SqliteFull = 13;

} // namespace

qint64 BytesAvailableFor(const QString &databasePath)
{
    const QStorageInfo storage(QFileInfo(databasePath).absolutePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString DiskFullProblem(const QString &databasePath, int sqliteCode,
                        qint64 (*bytesAvailable)(const QString &))
{
    if (sqliteCode != SqliteIoError && sqliteCode != SqliteFull)
        return {};
    const qint64 left = bytesAvailable(databasePath);
    if (left < 0 || left >= NearlyFullBytes)
        return {};
    return QStringLiteral("The disk holding the folder %1 is full: the database %2 cannot be "
                          "written. Make room on that disk, then try again.")
        .arg(QFileInfo(databasePath).absolutePath(), databasePath);
}
