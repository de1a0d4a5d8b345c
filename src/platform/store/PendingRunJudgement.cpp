#include "platform/store/RunJudgement.h"

#include "components/InstrumentSystem.h"

// Stands in for the QC and adjustment steps until they are built: no tables, nothing judged.

void CreateRunJudgementTables(const Database &) {}

void StoreControlRuns(const Database &, qint32, const FinishedSample &, const QList<qint32> &) {}

std::optional<KitStatusRecord> StoreAdjustment(const Database &, qint32, const FinishedSample &,
                                               const QList<qint32> &)
{
    return std::nullopt;
}

void FillRunTargets(const Database &, PlannedSample &) {}
