#pragma once

class Database;

// Migration: the print option of results review that picks the alternative patient report.
void AddReviewSettings(const Database &database);
