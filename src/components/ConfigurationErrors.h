#pragma once

#include <QtGlobal>

// The numbers the settings screen reports its events and failures under; all concern the ratio
// definitions.
namespace ConfigurationError {

// A ratio definition was made available.
inline constexpr qint32 MadeAvailable = static_cast<qint32>(0x80047F00u);
// A ratio definition was made unavailable.
inline constexpr qint32 MadeUnavailable = static_cast<qint32>(0x80047F01u);
// A test of the ratio definition is not among the tests.
inline constexpr qint32 TestMissing = static_cast<qint32>(0x80047F02u);
// A test chosen for the ratio definition is not a test name.
inline constexpr qint32 NotATestName = static_cast<qint32>(0x80047F03u);
// The ratio definition on the panel no longer exists.
inline constexpr qint32 DefinitionGone = static_cast<qint32>(0x80047F04u);

} // namespace ConfigurationError
