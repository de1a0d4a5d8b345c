#pragma once

#include <memory>

struct SystemSettings;

// The system settings as the per-user settings store gives them. A missing SIMULATION_MODE (a
// settings file written before the value existed) keeps the simulator; a value that is neither
// "True" nor "False" raises InstrumentLinkError::InvalidSetting naming the setting.
std::shared_ptr<SystemSettings> StoredSystemSettings();
