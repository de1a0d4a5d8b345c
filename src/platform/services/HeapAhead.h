#pragma once

#include <cstddef>
#include <future>

// The lists read tens of thousands of rows into blocks of megabytes, read again at every fill.
// Memory the system hands out fresh costs a page fault per page at its first touch, and on a
// virtual machine those cost more than filling the list. The program therefore keeps the memory
// it frees for its next blocks rather than handing it back, and touches `bytes` of room on a
// worker thread once its first window is up, while the operator logs on: the first fill of a
// list then takes room that is already touched. The future waits for the worker when it goes.
std::future<void> TouchHeapAhead(std::size_t bytes);

// What the program touches at start: the blocks of its largest lists at 100,000 rows, with the
// store's pages they read, fit in it.
inline constexpr std::size_t HeapRoomAhead = 32 * 1024 * 1024;
