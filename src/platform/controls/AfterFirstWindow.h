#pragma once

#include <functional>
#include <future>

// Work the operator needs only once the program is on the screen (memory made ready for the
// lists he opens after logging on, the read of every page of the database) starts after its
// first window: it neither delays that window nor takes the processor from it while it appears.
// `start` runs once, on the user-interface thread, as soon as a window exposed after this call
// has drawn itself; called before the start shows anything, that is the program's first window.
// The worker it starts, if any (its future is then valid), is waited for when the application
// object goes, which must exist when this is called.
void AfterFirstWindow(std::function<std::future<void>()> start);
