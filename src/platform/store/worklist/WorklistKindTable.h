#pragma once

#include "platform/store/RecordColumn.h"
#include "platform/store/worklist/WorklistKindNames.h"

// A kind's table with the record members its columns hold: those Update writes and those only
// the other side of the program writes (read here, never written).
template <typename Record> struct WorklistKindTable
{
    WorklistKindNames names;
    std::span<const RecordColumn<Record>> columns;
    std::span<const RecordColumn<Record>> readOnlyColumns;
};
