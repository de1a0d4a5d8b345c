#pragma once

class Database;

// Migration: what the settings screen edits beyond the configuration record's first fields:
// the report, sound and maker's settings of the record; each test's reporting units and
// repetitive testing; and the tests that may serve as the operands of each ratio definition.
void AddSettingsScreenData(const Database &database);
