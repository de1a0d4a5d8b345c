/*
 * Keeps one process-wide pair of callbacks for the LIS link's active state. LISActive and
 * SetLISActive forward to them, and each raises NotProvided while its own callback is empty.
 */
#include "session/LISActivity.h"

#include "components/LISScreenErrors.h"

namespace LISActivity {
namespace {
Access &Current()
{
    // A function-local static is built on first use, so Provide may run before any other use
    // without an order-of-initialisation concern.
    static Access current;
    return current;
}

[[noreturn]] void RaiseNotProvided(const char *procedure)
{
    throw ComError(LISScreenError::NotProvided, QStringLiteral("LISActivity::") + procedure,
                   QStringLiteral("The LIS link is not set up in this session."));
}
} // namespace

void Provide(Access access)
{
    Current() = std::move(access);
}

bool Provided()
{
    return static_cast<bool>(Current().isActive);
}

bool LISActive()
{
    if (!Current().isActive)
        RaiseNotProvided("LISActive");
    return Current().isActive();
}

void SetLISActive(bool bActive)
{
    if (!Current().setActive)
        RaiseNotProvided("SetLISActive");
    Current().setActive(bActive);
}
} // namespace LISActivity
