#pragma once

class Database;

// Migration: what the LIS link keeps. A result gains its place in the queue to the host (0 not
// queued), which survives a restart; a pending order gains the patient it names and the time it
// arrived.
void AddLISExchange(const Database &database);
