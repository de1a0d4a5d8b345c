#pragma once

#include "platform/instrument/StoredSystemSettings.h"

// Registers the instrument system object, the instrument link factory and the port factory.
// Every system object made afterwards shares one SystemSettings, read from the settings store
// (Registry) when the first is made; its display formats come from readDisplayFormats where
// there is a configuration record to read them from, else they keep their defaults.
void RegisterInstrumentComponents(const DisplayFormatsReader &readDisplayFormats = {});
