#pragma once

#include <QtGlobal>

// The frame each kind's sample shows in on the review screen (kinds numbered as ReviewKind): its
// index among the frames, the caption it gives the Previous and Next frame, and its value labels,
// the dilution among them.
namespace SampleFrames {

struct Frame
{
    qint16 index;
    qint32 traversalText;
    qint16 firstValue;
    qint16 lastValue;
    qint16 dilutionValue;
};

// Nothing for All or a number outside the four kinds.
const Frame *Of(qint32 lKind);

} // namespace SampleFrames
