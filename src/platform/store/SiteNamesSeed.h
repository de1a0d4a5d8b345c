#pragma once

class Database;

// Migration: a configuration record that names no laboratory and no instrument names the
// simulated ones the program starts with, so that printouts and the adjustment sheet say where
// they come from; the settings screen's facility page renames them.
void NameSimulatedSite(const Database &database);
