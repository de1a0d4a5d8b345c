#include "platform/services/HeapAhead.h"

#include <cstdlib>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

// Blocks up to this size come from the heap, which keeps them when they are freed, rather than
// from mappings of their own, which go back to the system at each free.
constexpr int HeapBlocksUpTo = 32 * 1024 * 1024;
// Free room at the top of the heap is handed back to the system only beyond this.
constexpr int FreeRoomKept = 256 * 1024 * 1024;
// Well under the size beyond which a block would be mapped on its own.
constexpr std::size_t PieceSize = 1024 * 1024;

} // namespace

std::future<void> TouchHeapAhead(std::size_t bytes)
{
    mallopt(M_MMAP_THRESHOLD, HeapBlocksUpTo);
    mallopt(M_TRIM_THRESHOLD, FreeRoomKept);
    // Taken on the calling thread, from the heap its lists take their blocks from, in pieces the
    // heap serves itself; freed into it once touched, where they join into one free room.
    std::vector<char *> pieces;
    for (std::size_t taken = 0; taken < bytes; taken += PieceSize) {
        if (char *piece = static_cast<char *>(std::malloc(PieceSize)))
            pieces.push_back(piece);
    }
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return std::async(std::launch::async, [pieces = std::move(pieces), page] {
        for (char *piece : pieces) {
            for (std::size_t at = 0; at < PieceSize; at += page)
                static_cast<volatile char *>(piece)[at] = 0;
        }
        for (char *piece : pieces)
            std::free(piece);
    });
}
