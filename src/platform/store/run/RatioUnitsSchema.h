#pragma once

class Database;

// Released migration: a ratio whose two tests are shown in different units cannot be computed
// (it only shows an error), so it is made unavailable until the operator makes them agree.
void WithdrawRatiosOfDifferentUnits(const Database &database);

// Migration: a new database shows FT3 and FT4 in pmol/L, the unit they share, so that the FT3/FT4
// ratio it ships is computed from the first sample on. A database already in use keeps the units
// and the ratios its laboratory chose.
void ShowThyroidRatioOnNewDatabases(const Database &database);
