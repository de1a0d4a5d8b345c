#include "platform/store/kits/AdjLogSchema.h"

#include "platform/store/SqlQuery.h"

void IndexAdjustmentsForTheLogTests(const Database &database)
{
    // A kit lot's entries end with its most calibrators; stepping back from there meets a listed
    // status at once, so the log's tests of every date cost a look-up per kit lot.
    SqlQuery(database, QStringLiteral("CREATE INDEX AdjustmentHistories_ByKitLotCalibrators"
                                      " ON AdjustmentHistories (AdjHist_KitLotsID,"
                                      " AdjHist_NumOfCalibrators, AdjHist_CalibrationStatus)"))
        .exec();
}
