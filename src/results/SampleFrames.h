#pragma once

#include <QtGlobal>

// The frame each kind's sample shows in on the review screen (kinds 1 Patient, 2 Adjustor,
// 3 Control, 4 Verifier): its index among the frames, the caption it gives the Previous and Next
// frame, and its value labels, the dilution among them.
namespace SampleFrames {

struct Frame
{
    qint16 index;
    qint32 traversalText;
    qint16 firstValue;
    qint16 lastValue;
    qint16 dilutionValue;
};

// Nothing for a kind outside 1 to 4.
const Frame *Of(qint32 lKind);

} // namespace SampleFrames
