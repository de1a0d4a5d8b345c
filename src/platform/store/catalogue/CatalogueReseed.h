#pragma once

class Database;

// Migration: the seeded kit lots take numbers of three digits, which the kit search's lot field
// holds, and the low adjustor level is stored as the level the screens call Low. Every stored
// copy of a renumbered lot (results, QC runs, adjustor samples, worklist tests) follows it, so
// the history names the lot as the catalogue does.
void ReseedKitLotsAndAdjustorLevels(const Database &database);
