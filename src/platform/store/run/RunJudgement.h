#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

class Database;
struct FinishedSample;
struct KitStatusRecord;
struct PlannedSample;

// What a finished control or adjustor adds to the store beyond its sample and results: QC runs
// judged by the test's rule scheme, and kit adjustments. The steps run inside the transaction
// that stores the sample, so they raise on failure and leave committing to their caller.

// Schema step 9: control level values and limits, rule schemes, QC runs, kit lot state and
// limits, adjustor targets, adjustment histories and their replicates, with the seeded values.
void CreateRunJudgementTables(const Database &database);

// A control: one QC result per result of the sample, in the instrument's run it names, with the
// level's targets for the test; the run is judged again by the test's rule scheme against the
// accepted and warned runs before it, and all its results take the verdict. resultKeys are the
// stored results' Res_ID, in the order of sample.Results.
void StoreControlRuns(const Database &database, qint32 lSampleKey, const FinishedSample &sample,
                      const QList<qint32> &resultKeys);

// An adjustor: its replicates join the kit's adjustment; once the levels the kit needs are in,
// the adjustment is computed, judged against the kit's limits and stored, and the kit's new
// status is returned. Nothing is returned while the adjustment waits for another level.
std::optional<KitStatusRecord> StoreAdjustment(const Database &database, qint32 lSampleKey,
                                               const FinishedSample &sample,
                                               const QList<qint32> &resultKeys);

// Fills what the simulator needs of the judgement tables: the control level's Mean and SD for
// each test, the adjustor level's TargetCPS, and every test's kit curve (Slope, Intercept).
void FillRunTargets(const Database &database, PlannedSample &sample);
