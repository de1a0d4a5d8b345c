#pragma once

#include <future>

// Reads the machine's list of fonts, and finds the family the controls use unless told
// otherwise, on a worker thread while the program does other work: the first text a form
// measures waits only for what is not done yet. The future waits for the worker when it goes,
// so it is kept until the first form is shown.
std::future<void> ReadFontsAhead();
