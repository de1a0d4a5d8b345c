#pragma once

// The end of the program after a fatal error belongs to the shell; the error screens reach it
// through here.
void SetFatalShutDownHandler(void (*handler)());
// Runs the shell's fatal shut-down; without a shell there is nothing to end.
void RunFatalShutDown();
