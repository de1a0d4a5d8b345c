#pragma once

#include "components/WorklistData.h"

#include <memory>

class Database;

// Makes the worklist record objects and the settings object on the database it was made with.
class CollabFactoryClass final : public CollabFactory
{
public:
    explicit CollabFactoryClass(std::shared_ptr<Database> database);

    std::shared_ptr<PatWLCollab> GetPatWLCollab() override;
    std::shared_ptr<VerWLCollab> GetVerWLCollab() override;
    std::shared_ptr<AdjWLCollab> GetAdjWLCollab() override;
    std::shared_ptr<CtlWLCollab> GetCtlWLCollab() override;
    std::shared_ptr<CollabSettings> GetCollabSettings() override;

private:
    std::shared_ptr<Database> m_database;
};
