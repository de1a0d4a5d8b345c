#pragma once

class Database;

// Migration: the worklist. Every entry has a row in Worklist (its key, kind, cup, dilution,
// status and creation time) and one in the table of its kind; the tests of a started entry are
// rows of WorklistTests.
void CreateWorklist(const Database &database);
