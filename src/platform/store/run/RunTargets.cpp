#include "platform/store/run/RunJudgement.h"

#include "components/InstrumentRun.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/KitRegistrySchema.h"
#include "platform/store/run/RunJudgementTables.h"

// A test whose kit, level or adjustor holds no targets keeps the defaults of PlannedTest. The
// kit lot also gives the test unit and reagent lots the instrument's tube is drawn with.

namespace {
// Sample kinds, as PlannedSample::Kind gives them.
constexpr qint32 ControlKind = 2;
constexpr qint32 AdjustorKind = 3;
} // namespace

void FillRunTargets(const Database &database, PlannedSample &sample)
{
    SqlQuery kit(database, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = :kit")
                               .arg(KitLotStateColumns::Slope, KitLotStateColumns::Intercept,
                                    KitRegistryColumns::TestLot, KitRegistryColumns::ReagentLot,
                                    KitLotsTable::Name, KitLotsTable::Id));
    SqlQuery level(database, QStringLiteral("SELECT %1, %2 FROM %3 JOIN %4 ON %5 = %6"
                                            " WHERE %7 = :control AND %8 = :test AND %9 = :level")
                                 .arg(QCLevelsTable::Mean, QCLevelsTable::SD, QCLevelsTable::Name,
                                      TestsControlsTable::Name, QCLevelsTable::TstCtlId,
                                      TestsControlsTable::Id, TestsControlsTable::ControlsId,
                                      TestsControlsTable::TestsId, QCLevelsTable::LevelNum));
    SqlQuery adjustor(database, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :adjustor"
                                               " AND %4 = :kit")
                                    .arg(AdjustorTargetColumns::TargetCPS, AdjustorsTable::Name,
                                         AdjustorsTable::Id, AdjustorsTable::KitLotsId));
    for (PlannedTest &test : sample.Tests) {
        kit.bind(QStringLiteral(":kit"), test.KitID).exec();
        if (kit.next()) {
            test.Slope = kit.value<double>(0);
            test.Intercept = kit.value<double>(1);
            test.TestLot = kit.value<qint32>(2);
            test.ReagentLot = kit.value<qint32>(3);
        }
        kit.finish();
        if (sample.Kind == ControlKind) {
            level.bind(QStringLiteral(":control"), sample.ControlsID)
                .bind(QStringLiteral(":test"), test.TestID)
                .bind(QStringLiteral(":level"), sample.ControlLevel)
                .exec();
            if (level.next()) {
                test.Mean = level.value<double>(0);
                test.SD = level.value<double>(1);
            }
            level.finish();
        } else if (sample.Kind == AdjustorKind) {
            adjustor.bind(QStringLiteral(":adjustor"), sample.AdjustorsID)
                .bind(QStringLiteral(":kit"), test.KitID)
                .exec();
            if (adjustor.next())
                test.TargetCPS = adjustor.value<double>(0);
            adjustor.finish();
        }
    }
}
