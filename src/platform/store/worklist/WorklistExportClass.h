#pragma once

#include "components/WorklistExport.h"

#include <memory>

class Database;

// Reads every entry of the four kinds with one statement per kind, in one transaction.
class WorklistExportClass final : public WorklistExport
{
public:
    explicit WorklistExportClass(std::shared_ptr<Database> database);

    WorklistLines ReadEntries() override;

private:
    std::shared_ptr<Database> m_database;
};
