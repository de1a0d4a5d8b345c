#include "results/SampleFrames.h"

#include "components/SampleKinds.h"

namespace SampleFrames {

namespace {

// By kind, Patient to Verifier.
constexpr Frame Frames[] = {
    {0, 1159, 0, 9, 5},
    {1, 57, 12, 17, 12},
    {2, 124, 19, 25, 19},
    {3, 1162, 29, 33, 29},
};

} // namespace

const Frame *Of(qint32 lKind)
{
    return ReviewKind::IsSingle(lKind) ? &Frames[lKind - ReviewKind::FirstType] : nullptr;
}

} // namespace SampleFrames
