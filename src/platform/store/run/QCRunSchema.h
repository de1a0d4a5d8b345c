#pragma once

class Database;

// Released migration: a QC result belongs to a run, the instrument's run it was measured in,
// and keeps the SD multiplier its limits were set with.
void AddRunsToQCRuns(const Database &database);

// Released migration: the QC log's runs of a range are read from an index that holds what the
// log shows of them, and the tests with runs in a range are found by test.
void IndexQCRunsForTheLog(const Database &database);
