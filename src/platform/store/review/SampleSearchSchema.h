#pragma once

class Database;

// Migration: a patient's accession, last name and identifier each found from an index of its
// own, matched as a search matches them (a prefix, the case of A to Z ignored), so that a search
// by them reads the samples it finds rather than every sample of its range.
void IndexPatientsForTheSearch(const Database &database);
