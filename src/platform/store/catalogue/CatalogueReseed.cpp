#include "platform/store/catalogue/CatalogueReseed.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

struct Renumbered
{
    const char *test;
    qint32 from;
    qint32 to;
};

const Renumbered SeededLots[] = {
    {"TSH", 41207, 241}, {"FT4", 41311, 242}, {"FT3", 41402, 243}, {"PSA", 42105, 244},
    {"CEA", 42218, 245}, {"AFP", 42309, 246}, {"FER", 43104, 247}, {"B12", 43226, 248},
};

// Each statement moves one seeded lot of one test. A test that already holds the new number
// (a lot registered under it) keeps both lots as they are.
const char *const RenumberStatements[] = {
    "UPDATE Results SET Res_KitLot = :to WHERE Res_KitLot = :from AND Res_TestsID = :test",
    "UPDATE QCRuns SET QCRun_KitLot = :to WHERE QCRun_KitLot = :from AND QCRun_TestsID = :test",
    "UPDATE AdjustorSamples SET AS_KitLot = :to WHERE AS_KitLot = :from"
    " AND AS_TestName = (SELECT Tests_Name FROM Tests WHERE Tests_ID = :test)",
    "UPDATE WorklistTests SET WorklistTests_KitLot = CAST(:to AS TEXT)"
    " WHERE WorklistTests_KitLot = CAST(:from AS TEXT) AND WorklistTests_TestCode ="
    " (SELECT Tests_Name FROM Tests WHERE Tests_ID = :test)",
    "UPDATE KitLots SET KitLots_LotNumber = :to"
    " WHERE KitLots_LotNumber = :from AND KitLots_TestsID = :test",
};

void RenumberSeededLots(const Database &database)
{
    SqlQuery free(database, QStringLiteral("SELECT Tests_ID FROM Tests WHERE Tests_Name = :name"
                                           " AND NOT EXISTS (SELECT 1 FROM KitLots"
                                           " WHERE KitLots_TestsID = Tests_ID"
                                           " AND KitLots_LotNumber = :to)"));
    for (const Renumbered &lot : SeededLots) {
        free.bind(QStringLiteral(":name"), QString::fromLatin1(lot.test))
            .bind(QStringLiteral(":to"), lot.to)
            .exec();
        const bool found = free.next();
        const qint32 test = found ? free.value<qint32>(0) : 0;
        free.finish();
        if (!found)
            continue;
        for (const char *statement : RenumberStatements)
            SqlQuery(database, QString::fromLatin1(statement))
                .bind(QStringLiteral(":to"), lot.to)
                .bind(QStringLiteral(":from"), lot.from)
                .bind(QStringLiteral(":test"), test)
                .exec();
    }
}

// Every low adjustor was stored as level 1, which the screens call Medium; level 0 is Low.
const char *const LevelStatements[] = {
    "UPDATE Adjustors SET Adjustors_Level = 0 WHERE Adjustors_Level = 1 AND NOT EXISTS"
    " (SELECT 1 FROM Adjustors AS Other"
    " WHERE Other.Adjustors_KitLotsID = Adjustors.Adjustors_KitLotsID"
    " AND Other.Adjustors_Lot = Adjustors.Adjustors_Lot AND Other.Adjustors_Level = 0)",
    "UPDATE AdjustorSamples SET AS_AdjustorLevel = 0 WHERE AS_AdjustorLevel = 1"
    " AND AS_AdjustorsID IN (SELECT Adjustors_ID FROM Adjustors WHERE Adjustors_Level = 0)",
};

} // namespace

void ReseedKitLotsAndAdjustorLevels(const Database &database)
{
    RenumberSeededLots(database);
    for (const char *statement : LevelStatements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
