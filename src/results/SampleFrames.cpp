#include "results/SampleFrames.h"

namespace SampleFrames {

namespace {

constexpr Frame Frames[] = {
    {0, 1159, 0, 9, 5},
    {1, 57, 12, 17, 12},
    {2, 124, 19, 25, 19},
    {3, 1162, 29, 33, 29},
};

} // namespace

const Frame *Of(qint32 lKind)
{
    return lKind >= 1 && lKind <= 4 ? &Frames[lKind - 1] : nullptr;
}

} // namespace SampleFrames
