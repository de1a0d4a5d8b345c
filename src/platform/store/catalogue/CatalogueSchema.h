#pragma once

class Database;

// Migration: the reference catalogue the worklist entries point at (tests, kit lots, adjustors
// with their levels, control lots with their levels and the tests they control), seeded with a
// small immunoassay catalogue so that every kind of entry can be made on a new database.
void CreateCatalogue(const Database &database);
