#pragma once

// Stored samples as a long use of the instrument leaves them, written straight into the tables
// in one transaction: patient samples read a minute apart over the past year, 4 results each
// (every one cleared from the LIS, none printed by the automatic printing).

#include "BenchDatabase.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <iterator>

namespace BenchSamples {

inline const char *const Tests[] = {"TSH", "FT4", "FT3", "PSA"};
inline constexpr int TestsPerSample = int(std::size(Tests));

// What a run leaves behind, written straight into the tables: samples of 4 results each, the
// first stored at `start` (a year ago unless given), the others `stepSecs` apart.
inline void Preload(const Database &database, int results, QDateTime start = QDateTime(),
                    int stepSecs = 60)
{
    if (!start.isValid())
        start = QDateTime::currentDateTimeUtc().addDays(-365);
    Transaction transaction(database);
    SqlQuery sample(database, QStringLiteral("INSERT INTO Samples (Samples_SampleID, Samples_Kind,"
                                             " Samples_WorklistID, Samples_Status, Samples_CupNum,"
                                             " Samples_TimeRead) VALUES (:id, 1, :id, 20, 1,"
                                             " :time) RETURNING Samples_ID"));
    SqlQuery patient(database, QStringLiteral("INSERT INTO PatientSamples (PS_SamplesID,"
                                              " PS_AccNum, PS_LastName, PS_FirstName,"
                                              " PS_Identifier, PS_Sex, PS_Birthdate,"
                                              " PS_PhysicianName, PS_Comments)"
                                              " VALUES (:key, :acc, 'Old', 'Pat', '', 0, '', '',"
                                              " '')"));
    SqlQuery result(database, QStringLiteral("INSERT INTO Results (Res_SamplesID, Res_Type,"
                                             " Res_TestsID, Res_KitLotsID, Res_KitLot, Res_Status,"
                                             " Res_Value, Res_CPS, Res_Dilution, Res_ResultTime,"
                                             " Res_TimeCreated, Res_Decimals, Res_RangeFactor,"
                                             " Res_PatRangesKey, Res_ClearedFromLIS)"
                                             " SELECT :key, 1, Tests_ID, KitLots_ID,"
                                             " KitLots_LotNumber, 20, 1.5, 1375, 1, :time, :time,"
                                             " 2, 1, Tests_ID, 1 FROM Tests JOIN KitLots"
                                             " ON KitLots_TestsID = Tests_ID"
                                             " WHERE Tests_Name = :test"));
    for (int index = 0; index < results / TestsPerSample; ++index) {
        const QString time =
            start.toUTC().addSecs(qint64(index) * stepSecs).toString(Qt::ISODateWithMs);
        sample.bind(QStringLiteral(":id"), 900000 + index).bind(QStringLiteral(":time"), time);
        const qint32 key = InsertReturningKey(sample);
        patient.bind(QStringLiteral(":key"), key)
            .bind(QStringLiteral(":acc"), QStringLiteral("OLD%1").arg(index))
            .exec();
        for (const char *test : Tests)
            result.bind(QStringLiteral(":key"), key)
                .bind(QStringLiteral(":time"), time)
                .bind(QStringLiteral(":test"), QString::fromLatin1(test))
                .exec();
    }
    transaction.commit();
}

// A new database in `folder` (the disk it is on sets the figures), current, with the store's
// components registered; null, with the reason printed, when it cannot be opened.
inline std::shared_ptr<Database> OpenNewDatabase(const QTemporaryDir &folder)
{
    std::shared_ptr<Database> database =
        OpenBenchDatabase(folder.filePath(QStringLiteral("bench.db")));
    if (database) {
        SetCurrentDatabase(database);
        RegisterStoreComponents();
    }
    return database;
}

} // namespace BenchSamples
