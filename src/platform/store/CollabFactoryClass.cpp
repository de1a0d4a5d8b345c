#include "platform/store/CollabFactoryClass.h"

#include "platform/store/AdjWLCollabClass.h"
#include "platform/store/CollabSettingsClass.h"
#include "platform/store/CtlWLCollabClass.h"
#include "platform/store/LISTestsClass.h"
#include "platform/store/PatWLCollabClass.h"
#include "platform/store/VerWLCollabClass.h"

CollabFactoryClass::CollabFactoryClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

std::shared_ptr<PatWLCollab> CollabFactoryClass::GetPatWLCollab()
{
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
