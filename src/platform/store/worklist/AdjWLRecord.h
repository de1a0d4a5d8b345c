#pragma once

#include "platform/store/worklist/WorklistRecord.h"

// An adjustor entry: one adjustor definition (test, kit lot, adjustor lot and level).
struct AdjWLRecord : WorklistRecord
{
    qint32 adjustorsID = 0;
};
