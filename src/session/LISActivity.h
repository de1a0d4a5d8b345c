#pragma once

#include <functional>

// Whether the LIS link is active (sending) or paused by the operator on the LIS screen. The LIS
// screen owns that state while a session with the LIS runs; the other screens ask here, so
// none of them depends on the LIS screen itself.
namespace LISActivity {
struct Access
{
    std::function<bool()> isActive;
    std::function<void(bool)> setActive;
};

// Called by the LIS screen when its send component exists; an empty Access withdraws it.
void Provide(Access access);
bool Provided();
// Both raise ComError LISScreenError::NotProvided while no LIS screen provides the state (the LIS
// is not enabled, or no session runs).
bool LISActive();
void SetLISActive(bool bActive);
} // namespace LISActivity
