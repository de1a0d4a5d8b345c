#pragma once

class Database;

// Migration: a pending order of the host gains the result that answers it (0 none yet), so the
// LIS screen lists only the orders still waiting for the instrument.
void AddLISOrderResults(const Database &database);
