#pragma once

class Database;

// Released migration: a QC result belongs to a run, the instrument's run it was measured in,
// and keeps the SD multiplier its limits were set with.
void AddRunsToQCRuns(const Database &database);

// Released migration: a result judged by its level's limits alone, which was named "1-0s" when
// its level had no SD multiplier, carries the rule's own code (rules/WestgardRules.h).
void NameLimitsOnlyRule(const Database &database);

// Released migration: control limits worked out as mean ∓ multiplier × SD in binary arithmetic
// (the seeded targets' 5.4399999999999995 for 4.6 + 3 × 0.28) are written as the decimals they
// stand for, in the levels and in the QC results that keep a copy, so that a control on its limit
// is within it. A limit that is not that binary result was typed, and stays.
void WriteControlLimitsInDecimal(const Database &database);

// Released migration: the QC log's runs of a range are read from an index that holds what the
// log shows of them, and the tests with runs in a range are found by test.
void IndexQCRunsForTheLog(const Database &database);
