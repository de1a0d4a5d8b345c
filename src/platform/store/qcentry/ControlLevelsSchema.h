#pragma once

class Database;

// Released migration: a level deleted from every test of its control lot, or renumbered away,
// is no longer offered to the worklist.
void WithdrawRemovedControlLevels(const Database &database);
