#pragma once

// Registers the LIS link's factory with the component registry.
void RegisterLISComponents();
