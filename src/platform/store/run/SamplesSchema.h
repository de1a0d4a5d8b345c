#pragma once

class Database;

// Migration: what the instrument produces. The catalogue gains what a patient result is shown
// with (each test's decimals and assay type, its reference ranges, the ratio definitions); the
// store gains the samples (a common row and one row of the sample's kind), their results and
// the ratio results computed from pairs of them. The seeded tests get real-looking ranges and
// decimals, and two ratios are seeded active.
void CreateSamplesAndResults(const Database &database);

// Migration: a result that no reagent pack measured (a test refused for its pack or for want of
// one) names no kit lot: its kit lot key may be NULL.
void LetResultsNameNoKitLot(const Database &database);
