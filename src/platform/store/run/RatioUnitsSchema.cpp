/*
 * Two migrations that compare the two tests of each RatioDefConfig row through Tests_CurrentUnit.
 * One switches ratios off. The other, on an unused database, moves FT3 and FT4 to pmol/L and
 * switches the FT3/FT4 ratio on.
 */
#include "platform/store/run/RatioUnitsSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

void WithdrawRatiosOfDifferentUnits(const Database &database)
{
    // A ratio whose test row is missing compares as NULL, which is not true, so it stays active.
    SqlQuery(database, QStringLiteral(
                           "UPDATE RatioDefConfig SET RDC_Active = 0 WHERE RDC_Active = 1"
                           " AND (SELECT Tests_CurrentUnit FROM Tests WHERE Tests_ID = RDC_Test1ID)"
                           " <> (SELECT Tests_CurrentUnit FROM Tests WHERE Tests_ID ="
                           " RDC_Test2ID)"))
        .exec();
}

void ShowThyroidRatioOnNewDatabases(const Database &database)
{
    // A unit already chosen for either test is the laboratory's choice, whatever its use.
    SqlQuery chosen(database,
                    QStringLiteral("SELECT COUNT(*) FROM Tests WHERE Tests_Name IN"
                                   " ('FT3', 'FT4') AND Tests_CurrentUnit <> Tests_Units"));
    chosen.exec();
    // Stops before either update when the count cannot be read or any FT3 or FT4 already shows a
    // unit other than its Tests_Units.
    if (!chosen.next() || chosen.value<qint32>(0) != 0)
        return;
    // Appended to both updates so each runs only while SessionEvents and Samples are both empty.
    const QString notYetUsed = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM SessionEvents)"
                                              " AND NOT EXISTS (SELECT 1 FROM Samples)");
    SqlQuery(database, QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = Tests_AlternateUnit,"
                                      " Tests_UnitFactor = Tests_AlternateUnitFactor"
                                      " WHERE Tests_Name IN ('FT3', 'FT4')"
                                      " AND Tests_AlternateUnit = 'pmol/L'") +
                           notYetUsed)
        .exec();
    // Runs after the unit switch so the comparison sees the new units; if the tests still differ,
    // the ratio stays as it was.
    SqlQuery(
        database,
        QStringLiteral("UPDATE RatioDefConfig SET RDC_Active = 1 WHERE RDC_RatioName = 'FT3/FT4'"
                       " AND (SELECT Tests_CurrentUnit FROM Tests WHERE Tests_ID = RDC_Test1ID)"
                       " = (SELECT Tests_CurrentUnit FROM Tests WHERE Tests_ID = RDC_Test2ID)") +
            notYetUsed)
        .exec();
}
