#pragma once

class Database;

// Released migration: what the QC data entry adds to the catalogue.
void AddQCEntry(const Database &database);
