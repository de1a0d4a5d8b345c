#pragma once

#include <QString>
#include <QtGlobal>

// The part of a worklist entry every kind has: its row of the Worklist table. The record of
// each kind derives from it.
struct WorklistRecord
{
    qint32 id = 0;
    qint32 sampleCupNum = 0;
    qint32 manDilFact = 1;
    qint32 sampleStatus = 0;
    // ISO 8601 in UTC with milliseconds; empty until the entry is written.
    QString timeCreated;
};
