#pragma once

class Database;

// Migration: the adjustments the shipped kits show as made are in the adjustment log. A kit lot
// adjusted (its status and last adjustment say so) with no complete adjustment of its own gets
// one, made at its last adjustment (a new database's kits are dated from its first start, so is
// this) and complete with the kit's curve: each adjustor level of its adjustor lot read in
// replicates spread about the level's counts on that curve, so that the adjustment's arithmetic
// gives the curve again from them. The levels name no sample: they were measured before the
// database was. The detail sheet shows them like any other.
void WriteShippedAdjustments(const Database &database);
