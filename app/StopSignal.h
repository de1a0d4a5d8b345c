#pragma once

// Hears SIGTERM (a shut-down of the computer, a service manager stopping the program) and runs
// `stop` once on the event loop of the user-interface thread. The signal handler itself only
// writes a byte to a pipe, which a socket notifier watches.
void OnStopSignal(void (*stop)());
