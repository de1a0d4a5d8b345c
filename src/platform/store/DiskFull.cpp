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
    // "Full" is a full disk whatever is free by the time it is asked: another program may have
    // made room meanwhile, and a write it refused must be kept to be tried again, not given up.
    if (sqliteCode == SqliteIoError) {
        const qint64 left = bytesAvailable(databasePath);
        if (left < 0 || left >= NearlyFullBytes)
            return {};
    }
    return QStringLiteral("The disk holding the folder %1 is full: the database %2 cannot be "
                          "written. Make room on that disk, then try again.")
        .arg(QFileInfo(databasePath).absolutePath(), databasePath);
}
