/*
 * Holds the verifier values that VerWLTable maps onto the VerWL columns.
 */
#pragma once

#include "platform/store/worklist/WorklistRecord.h"

// A verifier entry.
struct VerWLRecord : WorklistRecord
{
    QString accNum;
    QString verifierLotNum;
    qint32 verifierLevel = 0;
    double verifierLowRange = 0.0;
    double verifierHighRange = 0.0;
};
