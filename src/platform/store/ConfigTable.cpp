/*
 * Maps each configuration column to its ConfigRecord member; the static array keeps the returned
 * span valid after Columns returns.
 */
#include "platform/store/ConfigTable.h"

namespace ConfigTable {

std::span<const RecordColumn<ConfigRecord>> Columns()
{
    static const RecordColumn<ConfigRecord> columns[] = {
        {Language, &ConfigRecord::language},
        {SoftwareVersion, &ConfigRecord::softwareVersion},
        {LabName, &ConfigRecord::labName},
        {InstrumentNumber, &ConfigRecord::instrumentNumber},
    };
    return columns;
}

} // namespace ConfigTable
