/*
 * Both getters pass the request to New and return its result; the factory holds no state of its
 * own.
 */
#include "platform/services/QCDECollabFactoryClass.h"

#include "components/ComponentRegistry.h"

std::shared_ptr<QCDETestsControlsCollab> QCDECollabFactoryClass::GetTestsControlsCollab()
{
    return New<QCDETestsControlsCollab>();
}

std::shared_ptr<QCDETestsCollab> QCDECollabFactoryClass::GetTestsCollab()
{
    return New<QCDETestsCollab>();
}
