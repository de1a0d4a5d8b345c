#pragma once

#include "components/WorklistImport.h"

#include <memory>

class Database;

// Adds the entries of a worklist file in one transaction, through the same statements the record
// objects use; the table constraints refuse what the record objects' properties refuse.
class WorklistImportClass final : public WorklistImport
{
public:
    explicit WorklistImportClass(std::shared_ptr<Database> database);

    void AddEntries(const WorklistLines &lines) override;

private:
    std::shared_ptr<Database> m_database;
};
