#pragma once

// Handles the window, timer and component events that are waiting, then returns; handlers
// run inside the call.
void DoEvents();
