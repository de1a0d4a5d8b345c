#pragma once

class Database;

// Migration: the LIS link's settings in the configuration record (who speaks, on which line,
// what is listed and sent). The link stays closed until a serial device and a baud rate are set.
void AddLISSettings(const Database &database);
