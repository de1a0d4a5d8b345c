#pragma once

#include "components/BackupAgent.h"

#include <memory>

class Database;

// Backup copy and compaction of the program's database, each on a connection of its own on a
// worker thread while the thread that asked goes on handling its events.
class DatabaseMaintenanceClass final : public DatabaseMaintenance
{
public:
    explicit DatabaseMaintenanceClass(std::shared_ptr<Database> database);

    void BackupTo(const QString &sPath) override;
    void Compact() override;

private:
    std::shared_ptr<Database> m_database;
};
