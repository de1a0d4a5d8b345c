#pragma once

class Database;

// Released migration: a QC result belongs to a run, the instrument's run it was measured in,
// and keeps the SD multiplier its limits were set with.
void AddRunsToQCRuns(const Database &database);
