#pragma once

class Database;

// Migration: a new database names the simulated laboratory and instrument the program starts
// with, so that printouts and the adjustment sheet say where they come from; the settings
// screen's facility page renames them. A database already in use keeps its names.
void NameSimulatedSite(const Database &database);
