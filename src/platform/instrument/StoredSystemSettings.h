#pragma once

#include <QString>
#include <functional>
#include <memory>

struct SystemSettings;

// The system settings as the per-user settings store gives them. A missing SIMULATION_MODE (a
// settings file written before the value existed) keeps the simulator; a value that is neither
// "True" nor "False" raises InstrumentLinkError::InvalidSetting naming the setting.
std::shared_ptr<SystemSettings> StoredSystemSettings();

// Fills the display formats of the system settings.
using DisplayFormatsReader = std::function<void(SystemSettings &)>;

// The date, time and number formats of the configuration record, as the settings screen last
// saved them.
void ReadStoredDisplayFormats(SystemSettings &settings);

// How fast the simulated instrument runs the worklist.
enum class RunSpeed { RealTime, NoWait };

// SIMULATOR_SPEED from the settings store: "RealTime" (also when missing) or "NoWait", in any
// case; another value raises InstrumentLinkError::InvalidSetting naming the setting.
RunSpeed StoredRunSpeed();

// SIMULATOR_REAGENTS from the settings store: the file of the reagent counts the simulated
// instrument keeps; empty when none is kept.
QString StoredKeptReagentsFile();
