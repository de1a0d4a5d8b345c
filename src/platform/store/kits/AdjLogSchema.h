#pragma once

class Database;

// Released migration: the adjustment log finds the most calibrators of a kit lot's listed
// adjustments in an index, without reading the adjustments.
void IndexAdjustmentsForTheLogTests(const Database &database);
