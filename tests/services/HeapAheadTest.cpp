#include "platform/services/HeapAhead.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <vector>

namespace {

long PageFaultsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A list's block of 8 MiB would touch 2,048 fresh pages; taken from the room the program touches
// ahead it touches next to none.
TEST(HeapAheadTest, ABlockTakenAfterTheRoomWasTouchedTouchesNoFreshPages)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "The sanitizer's allocator keeps its own heap, which these settings do not "
                    "reach.";
#endif
    constexpr std::size_t Block = 8 * 1024 * 1024;
    TouchHeapAhead(HeapRoomAhead).wait();
    const long before = PageFaultsSoFar();
    // Written whole, as a list's block is.
    const std::vector<char> block(Block, 1);
    const long touched = PageFaultsSoFar() - before;
    EXPECT_LT(touched, 64) << "of " << Block / 4096 << " pages";
    EXPECT_EQ(block.back(), 1);
}

} // namespace
