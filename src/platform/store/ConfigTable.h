#pragma once

#include "platform/store/ConfigRecord.h"
#include "platform/store/RecordColumn.h"

// The configuration table: a single row, key RowId, holding the configuration record.
namespace ConfigTable {

inline constexpr QLatin1String Name{"Config"};
inline constexpr QLatin1String Id{"Config_ID"};
inline constexpr QLatin1String Language{"Config_Language"};
inline constexpr QLatin1String SoftwareVersion{"Config_SoftwareVersion"};
inline constexpr QLatin1String LabName{"Config_LabName"};
inline constexpr QLatin1String InstrumentNumber{"Config_InstrumentNumber"};

inline constexpr qint32 RowId = 1;

// Which member of ConfigRecord each column holds.
std::span<const RecordColumn<ConfigRecord>> Columns();

} // namespace ConfigTable
