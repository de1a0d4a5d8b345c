#pragma once

#include "components/WorklistData.h"

#include <memory>

class Database;

// Makes the worklist and results review record objects, the settings object and the pending LIS
// orders object on the database it was made with.
class CollabFactoryClass final : public CollabFactory
{
public:
    explicit CollabFactoryClass(std::shared_ptr<Database> database);

    std::shared_ptr<PatWLCollab> GetPatWLCollab() override;
    std::shared_ptr<VerWLCollab> GetVerWLCollab() override;
    std::shared_ptr<AdjWLCollab> GetAdjWLCollab() override;
    std::shared_ptr<CtlWLCollab> GetCtlWLCollab() override;
    std::shared_ptr<CollabSettings> GetCollabSettings() override;
    std::shared_ptr<LISTests> GetLISTests() override;
    std::shared_ptr<PatSampleCollab> GetPatSampleCollab() override;
    std::shared_ptr<AdjSampleCollab> GetAdjSampleCollab() override;
    std::shared_ptr<CtlSampleCollab> GetCtlSampleCollab() override;
    std::shared_ptr<VerSampleCollab> GetVerSampleCollab() override;
    std::shared_ptr<ResultsCollab> GetResultsCollab() override;
    std::shared_ptr<PatRangesCollab> GetPatRangesCollab() override;
    std::shared_ptr<CtlRangesCollab> GetCtlRangesCollab() override;
    std::shared_ptr<RatioResultsCollab> GetRatioResultsCollab() override;

private:
    std::shared_ptr<Database> m_database;
};
