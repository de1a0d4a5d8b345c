#include "session/ProgramEnd.h"

namespace {
// Null until the shell registers its handler; while it is null, RunFatalShutDown does nothing.
void (*s_fatalShutDown)() = nullptr;
}

void SetFatalShutDownHandler(void (*handler)())
{
    s_fatalShutDown = handler;
}

void RunFatalShutDown()
{
    if (s_fatalShutDown)
        s_fatalShutDown();
}
