/*
 * Creates the catalogue tables and indexes, then seeds them. Each test gets one kit lot and one
 * adjustor lot at two levels; each control lot gets three levels and links to the tests named for
 * it. Every seed step prepares its insert once and binds it again for each row.
 */
#include "platform/store/catalogue/CatalogueSchema.h"

#include "platform/store/SqlQuery.h"

#include <QStringList>

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

// The constraints hold what the readers rely on: an adjustor lot fits a qint16, an adjustor level
// is 0, 1 or 2, names and lots are not empty, and a test holds a kit lot number at most once.
// Controls' levels and test links are declared to cascade on delete.
const char *const Tables[] = {
    "CREATE TABLE Tests ("
    " Tests_ID INTEGER PRIMARY KEY,"
    " Tests_Name TEXT NOT NULL UNIQUE CHECK (Tests_Name <> ''),"
    " Tests_Units TEXT NOT NULL)",

    "CREATE TABLE KitLots ("
    " KitLots_ID INTEGER PRIMARY KEY,"
    " KitLots_TestsID INTEGER NOT NULL REFERENCES Tests (Tests_ID),"
    " KitLots_LotNumber INTEGER NOT NULL CHECK (KitLots_LotNumber > 0),"
    " UNIQUE (KitLots_TestsID, KitLots_LotNumber))",

    "CREATE TABLE Adjustors ("
    " Adjustors_ID INTEGER PRIMARY KEY,"
    " Adjustors_KitLotsID INTEGER NOT NULL REFERENCES KitLots (KitLots_ID),"
    " Adjustors_Lot INTEGER NOT NULL CHECK (Adjustors_Lot BETWEEN 1 AND 32767),"
    " Adjustors_Level INTEGER NOT NULL CHECK (Adjustors_Level IN (0, 1, 2)),"
    " UNIQUE (Adjustors_KitLotsID, Adjustors_Lot, Adjustors_Level))",

    "CREATE TABLE Controls ("
    " Controls_ID INTEGER PRIMARY KEY,"
    " Controls_Name TEXT NOT NULL CHECK (Controls_Name <> ''),"
    " Controls_Lot TEXT NOT NULL CHECK (Controls_Lot <> ''),"
    " Controls_Active INTEGER NOT NULL DEFAULT 1 CHECK (Controls_Active IN (0, 1)),"
    " UNIQUE (Controls_Name, Controls_Lot))",

    "CREATE TABLE ControlLevels ("
    " ControlLevels_ID INTEGER PRIMARY KEY,"
    " ControlLevels_ControlsID INTEGER NOT NULL"
    "  REFERENCES Controls (Controls_ID) ON DELETE CASCADE,"
    " ControlLevels_Level INTEGER NOT NULL CHECK (ControlLevels_Level BETWEEN 1 AND 255),"
    " UNIQUE (ControlLevels_ControlsID, ControlLevels_Level))",

    "CREATE TABLE TestsControls ("
    " TstCtl_ID INTEGER PRIMARY KEY,"
    " TstCtl_ControlsID INTEGER NOT NULL REFERENCES Controls (Controls_ID) ON DELETE CASCADE,"
    " TstCtl_TestsID INTEGER NOT NULL REFERENCES Tests (Tests_ID),"
    " UNIQUE (TstCtl_ControlsID, TstCtl_TestsID))",

    "CREATE INDEX KitLots_ByTest ON KitLots (KitLots_TestsID)",
    "CREATE INDEX Adjustors_ByKitLot ON Adjustors (Adjustors_KitLotsID)",
    "CREATE INDEX Controls_ByName ON Controls (Controls_Name)",
};

// Each test with its kit lot and that kit lot's adjustor lot (levels 1 and 2).
struct SeedTest
{
    const char *name;
    const char *units;
    qint32 kitLot;
    qint32 adjustorLot;
};

// Each test has a single kit lot here, so the unique key on test and lot number holds; every
// adjustor lot is within the 1 to 32767 check.
const SeedTest SeedTests[] = {
    {"TSH", "µIU/mL", 41207, 312}, {"FT4", "ng/dL", 41311, 318}, {"FT3", "pg/mL", 41402, 321},
    {"PSA", "ng/mL", 42105, 405},  {"CEA", "ng/mL", 42218, 411}, {"AFP", "ng/mL", 42309, 417},
    {"FER", "ng/mL", 43104, 502},  {"B12", "pg/mL", 43226, 509},
};

// Each adjustor lot is inserted once per level, so a kit lot gets two Adjustors rows that differ
// only in level, as the unique key allows.
const qint32 SeedAdjustorLevels[] = {1, 2};

// Each control material with its lot, its three levels and the tests it controls.
struct SeedControl
{
    const char *name;
    const char *lot;
    const char *tests;
};

const SeedControl SeedControls[] = {
    {"THYROID", "TH2411", "TSH FT4 FT3"},
    {"TUMOR", "TM2407", "PSA CEA AFP"},
    {"ANEMIA", "AN2409", "FER B12"},
};

// Within the 1 to 255 check on ControlLevels; every control lot gets all three.
const qint32 SeedControlLevels[] = {1, 2, 3};

void SeedAdjustors(const Database &database)
{
    // The RETURNING clause gives back the new Tests_ID, read through InsertReturningKey so the kit
    // lot can point at its test.
    SqlQuery test(database, QStringLiteral("INSERT INTO Tests (Tests_Name, Tests_Units)"
                                           " VALUES (:name, :units) RETURNING Tests_ID"));
    SqlQuery kitLot(database,
                    QStringLiteral("INSERT INTO KitLots (KitLots_TestsID, KitLots_LotNumber)"
                                   " VALUES (:test, :lot) RETURNING KitLots_ID"));
    SqlQuery adjustor(database, QStringLiteral("INSERT INTO Adjustors"
                                               " (Adjustors_KitLotsID, Adjustors_Lot,"
                                               " Adjustors_Level) VALUES (:kitLot, :lot, :level)"));
    // Test, kit lot and adjustors go in that order because each insert needs the key the one
    // before returned.
    for (const SeedTest &seed : SeedTests) {
        test.bind(QStringLiteral(":name"), QString::fromUtf8(seed.name))
            .bind(QStringLiteral(":units"), QString::fromUtf8(seed.units));
        const qint32 testKey = InsertReturningKey(test);
        kitLot.bind(QStringLiteral(":test"), testKey).bind(QStringLiteral(":lot"), seed.kitLot);
        const qint32 kitLotKey = InsertReturningKey(kitLot);
        for (const qint32 level : SeedAdjustorLevels) {
            adjustor.bind(QStringLiteral(":kitLot"), kitLotKey)
                .bind(QStringLiteral(":lot"), seed.adjustorLot)
                .bind(QStringLiteral(":level"), level)
                .exec();
        }
    }
}

void SeedControlLots(const Database &database)
{
    SqlQuery control(database, QStringLiteral("INSERT INTO Controls (Controls_Name, Controls_Lot)"
                                              " VALUES (:name, :lot) RETURNING Controls_ID"));
    SqlQuery level(database, QStringLiteral("INSERT INTO ControlLevels"
                                            " (ControlLevels_ControlsID, ControlLevels_Level)"
                                            " VALUES (:control, :level)"));
    // INSERT with SELECT links only a test whose name exists; a name with no test inserts nothing
    // and raises nothing.
    SqlQuery link(database, QStringLiteral("INSERT INTO TestsControls"
                                           " (TstCtl_ControlsID, TstCtl_TestsID)"
                                           " SELECT :control, Tests_ID FROM Tests"
                                           " WHERE Tests_Name = :test"));
    for (const SeedControl &seed : SeedControls) {
        control.bind(QStringLiteral(":name"), QString::fromUtf8(seed.name))
            .bind(QStringLiteral(":lot"), QString::fromUtf8(seed.lot));
        const qint32 controlKey = InsertReturningKey(control);
        for (const qint32 number : SeedControlLevels)
            level.bind(QStringLiteral(":control"), controlKey)
                .bind(QStringLiteral(":level"), number)
                .exec();
        // Split on single spaces, so a doubled or trailing space gives an empty name, which
        // matches no test since test names must not be empty.
        const QStringList tests = QString::fromUtf8(seed.tests).split(QLatin1Char(' '));
        for (const QString &test : tests)
            link.bind(QStringLiteral(":control"), controlKey)
                .bind(QStringLiteral(":test"), test)
                .exec();
    }
}

} // namespace

// Tables come before the seeds, and adjustors are seeded before control lots because the control
// links look the tests up by name.
void CreateCatalogue(const Database &database)
{
    for (const char *statement : Tables)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
    SeedAdjustors(database);
    SeedControlLots(database);
}
