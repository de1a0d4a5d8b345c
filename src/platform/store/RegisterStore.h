#pragma once

// Registers the store's implementations of the data interfaces. They work on the current
// database (CurrentDatabase.h), which must be open when one is created.
void RegisterStoreComponents();
