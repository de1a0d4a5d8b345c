#pragma once

class Database;

// Released migration: a ratio whose two tests are shown in different units cannot be computed
// (it only shows an error), so it is made unavailable until the operator makes them agree.
void WithdrawRatiosOfDifferentUnits(const Database &database);
