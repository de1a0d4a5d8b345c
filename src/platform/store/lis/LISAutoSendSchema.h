#pragma once

class Database;

// Migration: a result that the LIS settings send automatically is marked so in the statement
// that stores it, and keeps the mark until it is handed to the link; so a program stopped at
// any moment after storing it leaves it to the next session, which sends it. Results stored
// before the migration are not marked: which of them the settings of their day sent is not
// known.
void AddLISAutoSendMark(const Database &database);
