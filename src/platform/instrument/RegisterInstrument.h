#pragma once

// Registers the instrument system object, the instrument link factory and the port factory.
// Every system object made afterwards shares one SystemSettings, read from the settings store
// (Registry) when the first is made.
void RegisterInstrumentComponents();
