#pragma once

class Database;

// Migration: a pending order of the host gains the result that answers it (0 none yet), so the
// LIS screen lists only the orders still waiting for the instrument.
void AddLISOrderResults(const Database &database);

// Released migration: the results on the LIS list are read from an index of them alone.
void IndexResultsOnTheLISList(const Database &database);
