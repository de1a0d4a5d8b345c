#include "platform/store/DatabaseMaintenanceClass.h"

#include "platform/files/PrivateFiles.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

#include <QFile>
#include <QFileInfo>

DatabaseMaintenanceClass::DatabaseMaintenanceClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

void DatabaseMaintenanceClass::BackupTo(const QString &sPath)
{
    // SQLite refuses an existing target itself; asking first gives the operator a clear text.
    if (QFileInfo::exists(sPath))
        StoreError::Raise(StoreError::Refused,
                          QStringLiteral("The backup file %1 exists already.").arg(sPath));
    // SQLite copies into an empty file too, and keeps the mode it was made with.
    QString problem;
    if (!PrivateFiles::CreateEmptyFile(sPath, &problem))
        StoreError::Raise(
            StoreError::Failed,
            QStringLiteral("The backup file %1 cannot be created: %2").arg(sPath, problem));
    // A consistent snapshot, even of a database in write-ahead-log mode, in one statement.
    try {
        SqlQuery(*m_database, QStringLiteral("VACUUM INTO :path"))
            .bind(QStringLiteral(":path"), sPath)
            .exec();
    } catch (const ComError &error) {
        QFile::remove(sPath);
        throw error.withDescription(QStringLiteral("The database could not be copied to %1: %2")
                                        .arg(sPath, error.description()));
    }
}

void DatabaseMaintenanceClass::Compact()
{
    // SQLite refuses this inside a transaction or while a statement is still reading.
    try {
        SqlQuery(*m_database, QStringLiteral("VACUUM")).exec();
    } catch (const ComError &error) {
        throw error.withDescription(
            QStringLiteral("The database could not be compacted: %1").arg(error.description()));
    }
}
