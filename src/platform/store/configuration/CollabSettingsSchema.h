#pragma once

class Database;

// Migration: the worklist's display formats and entry defaults in the configuration record, and
// the captions of the nine patient fields (ConfigEntryLabel), seeded in English.
void AddCollabSettings(const Database &database);
