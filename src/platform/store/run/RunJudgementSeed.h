#pragma once

class Database;

// Part of the QC and adjustment migration: targets and limits of every seeded control level,
// the rule scheme of every seeded test, the adjustment state of every seeded kit lot and the
// targets of its adjustors.
void SeedRunJudgement(const Database &database);
