/*
 * Names the Worklist and WorklistTests tables and their columns for building queries. Columns maps
 * the Worklist row's columns onto WorklistRecord's fields, for any record type derived from it.
 */
#pragma once

#include "platform/store/RecordColumn.h"
#include "platform/store/worklist/WorklistRecord.h"

#include <QLatin1String>
#include <span>

// The Worklist table: one row per entry of any kind, and the tests of started entries.
namespace WorklistTable {

inline constexpr QLatin1String Name{"Worklist"};
inline constexpr QLatin1String Id{"Worklist_ID"};
inline constexpr QLatin1String Kind{"Worklist_Kind"};
inline constexpr QLatin1String SampleCupNum{"Worklist_SampleCupNum"};
inline constexpr QLatin1String ManDilFact{"Worklist_ManDilFact"};
inline constexpr QLatin1String SampleStatus{"Worklist_SampleStatus"};
inline constexpr QLatin1String TimeCreated{"Worklist_TimeCreated"};

inline constexpr QLatin1String Tests{"WorklistTests"};
inline constexpr QLatin1String TestsId{"WorklistTests_ID"};
inline constexpr QLatin1String TestsEntry{"WorklistTests_WorklistID"};
inline constexpr QLatin1String TestsCode{"WorklistTests_TestCode"};
inline constexpr QLatin1String TestsKitLot{"WorklistTests_KitLot"};
inline constexpr QLatin1String TestsStatus{"WorklistTests_Status"};

// The columns of the Worklist row, for the record of any kind.
template <typename Record> std::span<const RecordColumn<Record>> Columns()
{
    // Static, so each Record type gets one array that lives for the whole program, and the
    // returned span stays valid. Each static_cast turns a pointer to a WorklistRecord member into
    // one of Record, which compiles only when Record derives from WorklistRecord. Kind has no
    // entry here because it is not a field of the record.
    static const RecordColumn<Record> columns[] = {
        {Id, static_cast<qint32 Record::*>(&WorklistRecord::id)},
        {SampleCupNum, static_cast<qint32 Record::*>(&WorklistRecord::sampleCupNum)},
        {ManDilFact, static_cast<qint32 Record::*>(&WorklistRecord::manDilFact)},
        {SampleStatus, static_cast<qint32 Record::*>(&WorklistRecord::sampleStatus)},
        {TimeCreated, static_cast<QString Record::*>(&WorklistRecord::timeCreated)},
    };
    // The five-element array converts to a span over all its entries.
    return columns;
}

} // namespace WorklistTable
