#pragma once

#include <QtGlobal>

// Handles the window, timer and component events as they come for at least `milliseconds` on
// the monotonic clock, and sleeps while none is waiting; handlers run inside the call, as in
// DoEvents. A wait of no time handles the events already waiting. It returns early only when
// the program is ending.
void WaitHandlingEvents(qint64 milliseconds);
