/*
 * Holds the store's migrations as an ordered array of number, description and function, and hands
 * it out through StoreSchema together with the digest its finished schema must have. The functions
 * here create the early tables (configuration, session events, operators, pending LIS orders) and
 * add the site-name columns; later steps come from the catalogue, run, LIS and other schema
 * headers. Each function runs against a database that has had every earlier entry, so an entry may
 * alter what an earlier one built, as entry 8 alters the Config table of entry 1.
 */
#include "platform/store/StoreSchema.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/catalogue/CatalogueReseed.h"
#include "platform/store/catalogue/CatalogueSchema.h"
#include "platform/store/catalogue/KitRegistrySchema.h"
#include "platform/store/catalogue/QCEntrySchema.h"
#include "platform/store/catalogue/ShippedDatesSchema.h"
#include "platform/store/configuration/CollabSettingsSchema.h"
#include "platform/store/configuration/LISSettingsSchema.h"
#include "platform/store/configuration/SettingsScreenSchema.h"
#include "platform/store/configuration/SiteNamesSeed.h"
#include "platform/store/kits/AdjLogSchema.h"
#include "platform/store/lis/LISAutoSendSchema.h"
#include "platform/store/lis/LISExchangeSchema.h"
#include "platform/store/lis/LISScreenSchema.h"
#include "platform/store/qcentry/ControlLevelsSchema.h"
#include "platform/store/review/ReviewSettingsSchema.h"
#include "platform/store/review/SampleSearchSchema.h"
#include "platform/store/run/AutoPrintSchema.h"
#include "platform/store/run/QCRunSchema.h"
#include "platform/store/run/RatioUnitsSchema.h"
#include "platform/store/run/RunJudgement.h"
#include "platform/store/run/SamplesSchema.h"
#include "platform/store/run/ShippedAdjustments.h"
#include "platform/store/worklist/WorklistSchema.h"

// A migration, once released, never changes: it spells its tables and columns out instead of
// using the column constants, which follow the newest schema. A change is a new migration at the
// end of the list.

namespace {

// Config holds one row at most: the CHECK allows only id 1 and the primary key allows it once, so
// the insert below makes the single record that every later ALTER TABLE extends.
void CreateConfigTable(const Database &database)
{
    SqlQuery(database, QStringLiteral("CREATE TABLE Config ("
                                      " Config_ID INTEGER PRIMARY KEY CHECK (Config_ID = 1),"
                                      " Config_Language INTEGER NOT NULL"
                                      "  CHECK (Config_Language BETWEEN 0 AND 9),"
                                      " Config_SoftwareVersion TEXT NOT NULL)"))
        .exec();
    // Seeds the single row with language 0 and version text 1.0.0; the placeholders carry the
    // colon because SqlQuery binds them under that name, and the language must stay within the
    // CHECK's range of 0 to 9.
    SqlQuery(database, QStringLiteral("INSERT INTO Config"
                                      " (Config_ID, Config_Language, Config_SoftwareVersion)"
                                      " VALUES (:id, :language, :version)"))
        .bind(QStringLiteral(":id"), 1)
        .bind(QStringLiteral(":language"), 0)
        .bind(QStringLiteral(":version"), QStringLiteral("1.0.0"))
        .exec();
}

// One row per session error or event; AUTOINCREMENT keeps SQLite from reusing the id of a deleted
// row, so ids only grow, and the CHECKs keep SE_Level within 0 to 2 and SE_Fatal at 0 or 1.
void CreateSessionEventsTable(const Database &database)
{
    SqlQuery(database, QStringLiteral("CREATE TABLE SessionEvents ("
                                      " SE_ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                                      " SE_DateTime TEXT NOT NULL,"
                                      " SE_Number INTEGER NOT NULL,"
                                      " SE_Code INTEGER NOT NULL,"
                                      " SE_Message TEXT NOT NULL,"
                                      " SE_Source TEXT NOT NULL,"
                                      " SE_Addition TEXT NOT NULL,"
                                      " SE_UserID TEXT NOT NULL,"
                                      " SE_Level INTEGER NOT NULL"
                                      "  CHECK (SE_Level BETWEEN 0 AND 2),"
                                      " SE_Severity INTEGER NOT NULL,"
                                      " SE_Fatal INTEGER NOT NULL CHECK (SE_Fatal IN (0, 1)))"))
        .exec();
    // The index on the time text lets reads that order or limit by SE_DateTime avoid scanning the
    // whole table.
    SqlQuery(database,
             QStringLiteral("CREATE INDEX SessionEvents_DateTime ON SessionEvents (SE_DateTime)"))
        .exec();
}

void CreateOperatorsTable(const Database &database)
{
    // COLLATE NOCASE on the key makes user ids unique regardless of ASCII case, so adding OP1
    // fails when op1 exists; ids are 1 to 10 characters and a stored hash must claim at least
    // 100000 iterations.
    SqlQuery(database,
             QStringLiteral("CREATE TABLE Operators ("
                            " Op_UserID TEXT NOT NULL COLLATE NOCASE PRIMARY KEY"
                            "  CHECK (length(Op_UserID) BETWEEN 1 AND 10),"
                            " Op_Salt TEXT NOT NULL,"
                            " Op_Hash TEXT NOT NULL,"
                            " Op_Iterations INTEGER NOT NULL CHECK (Op_Iterations >= 100000),"
                            " Op_Created TEXT NOT NULL)"))
        .exec();
}

void CreateLISOrdersTable(const Database &database)
{
    // LISOrders_Kind accepts only 1 and 4; an insert of any other kind fails the CHECK.
    SqlQuery(database, QStringLiteral("CREATE TABLE LISOrders ("
                                      " LISOrders_ID INTEGER PRIMARY KEY,"
                                      " LISOrders_AccNum TEXT NOT NULL,"
                                      " LISOrders_Kind INTEGER NOT NULL"
                                      "  CHECK (LISOrders_Kind IN (1, 4)),"
                                      " LISOrders_TestName TEXT NOT NULL)"))
        .exec();
    // An index over accession then kind serves lookups by accession alone as well as by both,
    // since SQLite can use its leading column.
    SqlQuery(database, QStringLiteral("CREATE INDEX LISOrders_AccNumKind"
                                      " ON LISOrders (LISOrders_AccNum, LISOrders_Kind)"))
        .exec();
}

void AddSiteNames(const Database &database)
{
    // SQLite adds a NOT NULL column to an existing table only with a non-null default, so the
    // DEFAULT '' also gives the row already in Config an empty lab name.
    SqlQuery(database, QStringLiteral("ALTER TABLE Config"
                                      " ADD COLUMN Config_LabName TEXT NOT NULL DEFAULT ''"))
        .exec();
    SqlQuery(database,
             QStringLiteral("ALTER TABLE Config"
                            " ADD COLUMN Config_InstrumentNumber TEXT NOT NULL DEFAULT ''"))
        .exec();
}

// Entries run from 1 up by one, oldest first; Database::open applies those a file has not had yet,
// so an entry's number and place stay fixed once released, and any change to the list also changes
// what StoreSchemaDigest must return.
const Migration Migrations[] = {
    {1, "configuration record", &CreateConfigTable},
    {2, "session errors and events", &CreateSessionEventsTable},
    {3, "operators", &CreateOperatorsTable},
    {4, "reference catalogue", &CreateCatalogue},
    {5, "worklist", &CreateWorklist},
    {6, "worklist settings and patient field captions", &AddCollabSettings},
    {7, "pending LIS orders", &CreateLISOrdersTable},
    {8, "laboratory and instrument names", &AddSiteNames},
    {9, "quality control and kit adjustment", &CreateRunJudgementTables},
    {10, "samples and results", &CreateSamplesAndResults},
    {11, "LIS link settings", &AddLISSettings},
    {12, "kit registry", &AddKitRegistry},
    {13, "automatic printing of finished samples", &AddAutoPrint},
    {14, "QC data entry", &AddQCEntry},
    {15, "settings screen: report options, units, ratio operands", &AddSettingsScreenData},
    {16, "results review print option", &AddReviewSettings},
    {17, "LIS result queue and order details", &AddLISExchange},
    {18, "results answering the LIS orders", &AddLISOrderResults},
    {19, "seeded kit lots of three digits, seeded low adjustors at level Low",
     &ReseedKitLotsAndAdjustorLevels},
    {20, "QC results grouped in the instrument's runs", &AddRunsToQCRuns},
    {21, "removed control levels leave the worklist's choices", &WithdrawRemovedControlLevels},
    {22, "ratios of tests in different units are not available", &WithdrawRatiosOfDifferentUnits},
    {23, "names of the simulated laboratory and instrument", &NameSimulatedSite},
    {24, "a new database's thyroid tests in the unit their ratio needs",
     &ShowThyroidRatioOnNewDatabases},
    {25, "results the LIS settings send automatically marked as they are stored",
     &AddLISAutoSendMark},
    {26, "a result judged by its level's limits alone names that rule", &NameLimitsOnlyRule},
    {27, "control limits in decimal", &WriteControlLimitsInDecimal},
    {28, "a new database's kits and controls dated from its first start",
     &DateShippedLaboratoryFromFirstStart},
    {29, "the QC log read from the indexes of the QC runs", &IndexQCRunsForTheLog},
    {30, "the LIS list read from an index of the results on it", &IndexResultsOnTheLISList},
    {31, "the adjustment log's tests found from an index of the adjustments' kit lots",
     &IndexAdjustmentsForTheLogTests},
    {32, "a result no reagent pack measured names no kit lot", &LetResultsNameNoKitLot},
    {33, "the adjustments the shipped kits show as made are in the adjustment log",
     &WriteShippedAdjustments},
    {34, "patients searched by accession, last name or identifier from indexes",
     &IndexPatientsForTheSearch},
};

} // namespace

// The array has static storage, so the returned span stays valid for the whole program.
std::span<const Migration> StoreSchema()
{
    return Migrations;
}

// A fixed text, not computed: it must equal SchemaShape::digest of an empty database after every
// entry of Migrations has run, and is rewritten whenever that list changes.
QByteArray StoreSchemaDigest()
{
    return QByteArrayLiteral("981aadfe3bc91c2d54936a464dea4d2d86e68cdacc28ea6741444e3b37f4becc");
}
