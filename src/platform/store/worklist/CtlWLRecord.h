#pragma once

#include "platform/store/worklist/WorklistRecord.h"

// A control entry: a level of a control lot.
struct CtlWLRecord : WorklistRecord
{
    qint32 controlsID = 0;
    qint32 controlLevel = 0;
};
