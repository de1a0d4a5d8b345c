#pragma once

#include "platform/store/worklist/WorklistRecord.h"

// A patient entry.
struct PatWLRecord : WorklistRecord
{
    QString accNum;
    QString lastName;
    QString firstName;
    QString identifier;
    qint32 sex = 0;
    // ISO 8601 date; empty for none.
    QString birthdate;
    QString physicianName;
    QString comments;
    qint32 linkToSampleID = 0;
};
