/*
 * Completes each PlannedTest of a sample with what the simulator draws its values from. That is
 * the kit lots the test may run from, plus the level's mean and SD for a control or the target CPS
 * for an adjustor. Three queries are prepared once per call and rebound for every test, and each
 * is finished before the next test is handled.
 */
#include "platform/store/run/RunJudgement.h"

#include "components/InstrumentRun.h"
#include "components/SampleKinds.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/KitRegistrySchema.h"
#include "platform/store/run/RunJudgementTables.h"

// A test whose kit, level or adjustor holds no targets keeps the defaults of PlannedTest. The
// kit lots give the curves, test units and reagent lots the instrument's tubes are drawn with,
// whichever registered lot the reagent it takes is of.

void FillRunTargets(const Database &database, PlannedSample &sample)
{
    // An adjustor adjusts its own kit lot; any other test runs from a registered lot.
    SqlQuery kits(database,
                  QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 <> '' FROM %8"
                                 " WHERE %9 = :test AND %10 = 1 AND (:anyKit OR %1 = :kit)"
                                 " ORDER BY %1")
                      .arg(KitLotsTable::Id, KitLotsTable::LotNumber, KitRegistryColumns::TestLot,
                           KitRegistryColumns::ReagentLot, KitLotStateColumns::Slope,
                           KitLotStateColumns::Intercept, KitLotStateColumns::LastAdjustment,
                           KitLotsTable::Name, KitLotsTable::TestsId)
                      .arg(KitRegistryColumns::Registered));
    // Matches the QC level by control, test and level number through the test–control link.
    SqlQuery level(database, QStringLiteral("SELECT %1, %2 FROM %3 JOIN %4 ON %5 = %6"
                                            " WHERE %7 = :control AND %8 = :test AND %9 = :level")
                                 .arg(QCLevelsTable::Mean, QCLevelsTable::SD, QCLevelsTable::Name,
                                      TestsControlsTable::Name, QCLevelsTable::TstCtlId,
                                      TestsControlsTable::Id, TestsControlsTable::ControlsId,
                                      TestsControlsTable::TestsId, QCLevelsTable::LevelNum));
    // Matches on both the adjustor and the kit, so an adjustor whose kit lot differs from the
    // test's KitID yields no row.
    SqlQuery adjustor(database, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :adjustor"
                                               " AND %4 = :kit")
                                    .arg(AdjustorTargetColumns::TargetCPS, AdjustorsTable::Name,
                                         AdjustorsTable::Id, AdjustorsTable::KitLotsId));
    for (PlannedTest &test : sample.Tests) {
        // :anyKit is true for every kind except adjustor, which lets all of the test's registered
        // lots through. For an adjustor it is false, so only the lot equal to KitID can match.
        kits.bind(QStringLiteral(":test"), test.TestID)
            .bind(QStringLiteral(":anyKit"), sample.Kind != WorklistKind::Adjustor)
            .bind(QStringLiteral(":kit"), test.KitID)
            .exec();
        while (kits.next()) {
            // The seventh column is true when the lot's LastAdjustment text is not empty.
            const PlannedKitLot lot{kits.value<qint32>(0), kits.value<qint32>(1),
                                    kits.value<qint32>(2), kits.value<qint32>(3),
                                    kits.value<double>(4), kits.value<double>(5),
                                    kits.value<bool>(6)};
            test.KitLots.append(lot);
            // Only the lot equal to the test's chosen KitID is run with. When that lot is not
            // among the registered rows, RunWith is never called and the test keeps its defaults.
            if (lot.KitID == test.KitID)
                test.RunWith(lot);
        }
        kits.finish();
        if (sample.Kind == WorklistKind::Control) {
            level.bind(QStringLiteral(":control"), sample.ControlsID)
                .bind(QStringLiteral(":test"), test.TestID)
                .bind(QStringLiteral(":level"), sample.ControlLevel)
                .exec();
            // Without a QC level row for this control, test and level, Mean and SD keep their
            // defaults.
            if (level.next()) {
                test.Mean = level.value<double>(0);
                test.SD = level.value<double>(1);
            }
            level.finish();
        } else if (sample.Kind == WorklistKind::Adjustor) {
            adjustor.bind(QStringLiteral(":adjustor"), sample.AdjustorsID)
                .bind(QStringLiteral(":kit"), test.KitID)
                .exec();
            // With no matching row, TargetCPS keeps its default.
            if (adjustor.next())
                test.TargetCPS = adjustor.value<double>(0);
            adjustor.finish();
        }
    }
}
