#pragma once

// Registers the outside components of the session's core: the error monitor's factory, the
// session checks, the backup agent, processes and the single-instance guard, and the LIS link's
// factory.
void RegisterCoreComponents();
