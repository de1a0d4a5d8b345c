#pragma once

#include <QLatin1String>

class Database;

// Schema step 11: what a registered kit lot adds to KitLots (its test unit and reagent lots,
// its curve model, whether it is registered and since when), with values for the seeded lots.
void AddKitRegistry(const Database &database);

// The columns step 11 adds to KitLots.
namespace KitRegistryColumns {
inline constexpr QLatin1String TestLot{"KitLots_TestLot"};
inline constexpr QLatin1String ReagentLot{"KitLots_ReagentLot"};
// The curve model (KitInfo::AssayType).
inline constexpr QLatin1String AssayType{"KitLots_AssayType"};
// 1 registered: the instrument runs the test with it; 0 deleted, kept for its history.
inline constexpr QLatin1String Registered{"KitLots_Registered"};
// UTC text; "" for the seeded lots. Of two registered lots of a test the newer is run.
inline constexpr QLatin1String RegisteredAt{"KitLots_RegisteredAt"};
} // namespace KitRegistryColumns
