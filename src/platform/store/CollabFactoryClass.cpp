/*
 * Hands out the worklist and results review record objects, the settings object and the LIS tests
 * object, all built over the Database given to the factory. Every Get call makes a new object, so
 * two callers never share a position or pending state. Each object holds its own copy of the
 * shared pointer, which keeps the Database alive for as long as any object made here lives.
 */
#include "platform/store/CollabFactoryClass.h"

#include "platform/store/configuration/CollabSettingsClass.h"
#include "platform/store/review/AdjSampleCollabClass.h"
#include "platform/store/review/CtlRangesCollabClass.h"
#include "platform/store/review/CtlSampleCollabClass.h"
#include "platform/store/review/PatRangesCollabClass.h"
#include "platform/store/review/PatSampleCollabClass.h"
#include "platform/store/review/RatioResultsCollabClass.h"
#include "platform/store/review/ResultsCollabClass.h"
#include "platform/store/review/VerSampleCollabClass.h"
#include "platform/store/worklist/AdjWLCollabClass.h"
#include "platform/store/worklist/CtlWLCollabClass.h"
#include "platform/store/worklist/LISTestsClass.h"
#include "platform/store/worklist/PatWLCollabClass.h"
#include "platform/store/worklist/VerWLCollabClass.h"

// The factory keeps only the database and no reference to the objects it makes; those belong to
// the caller.
CollabFactoryClass::CollabFactoryClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

std::shared_ptr<PatWLCollab> CollabFactoryClass::GetPatWLCollab()
{
    // make_shared passes the pointer on as a further owner, so the factory may be destroyed while
    // its objects are still in use.
    return std::make_shared<PatWLCollabClass>(m_database);
}

std::shared_ptr<VerWLCollab> CollabFactoryClass::GetVerWLCollab()
{
    return std::make_shared<VerWLCollabClass>(m_database);
}

std::shared_ptr<AdjWLCollab> CollabFactoryClass::GetAdjWLCollab()
{
    return std::make_shared<AdjWLCollabClass>(m_database);
}

std::shared_ptr<CtlWLCollab> CollabFactoryClass::GetCtlWLCollab()
{
    return std::make_shared<CtlWLCollabClass>(m_database);
}

std::shared_ptr<CollabSettings> CollabFactoryClass::GetCollabSettings()
{
    return std::make_shared<CollabSettingsClass>(m_database);
}

std::shared_ptr<LISTests> CollabFactoryClass::GetLISTests()
{
    return std::make_shared<LISTestsClass>(m_database);
}

std::shared_ptr<PatSampleCollab> CollabFactoryClass::GetPatSampleCollab()
{
    return std::make_shared<PatSampleCollabClass>(m_database);
}

std::shared_ptr<AdjSampleCollab> CollabFactoryClass::GetAdjSampleCollab()
{
    return std::make_shared<AdjSampleCollabClass>(m_database);
}

std::shared_ptr<CtlSampleCollab> CollabFactoryClass::GetCtlSampleCollab()
{
    return std::make_shared<CtlSampleCollabClass>(m_database);
}

std::shared_ptr<VerSampleCollab> CollabFactoryClass::GetVerSampleCollab()
{
    return std::make_shared<VerSampleCollabClass>(m_database);
}

std::shared_ptr<ResultsCollab> CollabFactoryClass::GetResultsCollab()
{
    return std::make_shared<ResultsCollabClass>(m_database);
}

std::shared_ptr<PatRangesCollab> CollabFactoryClass::GetPatRangesCollab()
{
    return std::make_shared<PatRangesCollabClass>(m_database);
}

std::shared_ptr<CtlRangesCollab> CollabFactoryClass::GetCtlRangesCollab()
{
    return std::make_shared<CtlRangesCollabClass>(m_database);
}

std::shared_ptr<RatioResultsCollab> CollabFactoryClass::GetRatioResultsCollab()
{
    return std::make_shared<RatioResultsCollabClass>(m_database);
}
