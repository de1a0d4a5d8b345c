/*
 * Each getter asks New, from the component registry, for an object of its own interface type and
 * passes the shared pointer straight back. The factory keeps no reference to anything it hands
 * out, so each call gives the caller a separate object.
 */
#include "platform/store/qcentry/QCDECollabFactoryClass.h"

#include "components/ComponentRegistry.h"

std::shared_ptr<QCDELimitsCollab> QCDECollabFactoryClass::GetLimitsCollab()
{
    return New<QCDELimitsCollab>();
}

std::shared_ptr<QCDEControlsCollab> QCDECollabFactoryClass::GetControlsCollab()
{
    return New<QCDEControlsCollab>();
}

std::shared_ptr<QCDEControlNamesCollab> QCDECollabFactoryClass::GetControlNamesCollab()
{
    return New<QCDEControlNamesCollab>();
}

std::shared_ptr<QCDELevelsCollab> QCDECollabFactoryClass::GetLevelsCollab()
{
    return New<QCDELevelsCollab>();
}

std::shared_ptr<QCDERulesCollab> QCDECollabFactoryClass::GetRulesCollab()
{
    return New<QCDERulesCollab>();
}

std::shared_ptr<QCDETestsControlsCollab> QCDECollabFactoryClass::GetTestsControlsCollab()
{
    return New<QCDETestsControlsCollab>();
}

// The transaction comes from the same kind of registry call as the record objects, and nothing
// here ties it to them.
std::shared_ptr<QCDETransaction> QCDECollabFactoryClass::GetTransaction()
{
    return New<QCDETransaction>();
}

std::shared_ptr<QCDETestsCollab> QCDECollabFactoryClass::GetTestsCollab()
{
    return New<QCDETestsCollab>();
}

std::shared_ptr<QCDETestLevelsCollab> QCDECollabFactoryClass::GetTestLevelsCollab()
{
    return New<QCDETestLevelsCollab>();
}
