#pragma once

#include <QtGlobal>

// The numbers the kits screen reports its failures under.
namespace KitsError {

// The lot button chosen to make way for a new kit holds no kit lot number.
inline constexpr qint32 BadLotButton = static_cast<qint32>(0x80047E9Cu);

} // namespace KitsError
