#pragma once

class Database;

// Migration: the report settings the automatic printing reads in the configuration record, and
// the mark of every stored sample it printed.
void AddAutoPrint(const Database &database);
