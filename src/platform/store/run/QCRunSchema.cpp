/*
 * Migrations of QCRuns and QCLevels, each running fixed SQL through SqlQuery against the given
 * database. WriteControlLimitsInDecimal reads QCRun_SDMultiplier, so AddRunsToQCRuns must be
 * applied before it.
 */
#include "platform/store/run/QCRunSchema.h"

#include "platform/store/SqlQuery.h"
#include "rules/WestgardRules.h"

#include <QList>

// Released migration: tables and columns are spelt out, not taken from the column constants.

void AddRunsToQCRuns(const Database &database)
{
    // A result stored before runs were known is a run of its own.
    const char *const statements[] = {
        "ALTER TABLE QCRuns ADD COLUMN QCRun_RunNumber INTEGER NOT NULL DEFAULT 0"
        " CHECK (QCRun_RunNumber >= 0)",
        "ALTER TABLE QCRuns ADD COLUMN QCRun_RunID INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE QCRuns ADD COLUMN QCRun_SDMultiplier REAL NOT NULL DEFAULT 0",
        "UPDATE QCRuns SET QCRun_RunID = QCRun_ID",
        "CREATE INDEX QCRuns_ByRun ON QCRuns (QCRun_TestsID, QCRun_RunID)",
    };
    // Run in array order: the columns exist before the UPDATE fills QCRun_RunID and before the
    // index over it is built.
    for (const char *statement : statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}

void NameLimitsOnlyRule(const Database &database)
{
    // Only results whose rule text is exactly '1-0s' change; any other rule text stays.
    SqlQuery(database, QStringLiteral("UPDATE QCRuns SET QCRun_Rule = 'limits'"
                                      " WHERE QCRun_Rule = '1-0s'"))
        .exec();
}

void WriteControlLimitsInDecimal(const Database &database)
{
    struct LimitsTable
    {
        const char *name;
        const char *prefix;
    };
    struct Mended
    {
        qint32 id;
        const char *column;
        double limit;
    };
    // Both tables name their columns as a prefix plus the same suffixes, so one SELECT and one
    // UPDATE template serve both.
    for (const LimitsTable &table :
         {LimitsTable{"QCLevels", "QCLevels_"}, LimitsTable{"QCRuns", "QCRun_"}}) {
        const QString name = QString::fromLatin1(table.name);
        const QString prefix = QString::fromLatin1(table.prefix);
        SqlQuery rows(database, QStringLiteral("SELECT %1ID, %1Mean, %1SD, %1SDMultiplier,"
                                               " %1LowLimit, %1HighLimit FROM %2")
                                    .arg(prefix, name));
        rows.exec();
        QList<Mended> mended;
        while (rows.next()) {
            const double mean = rows.value<double>(1);
            const double sd = rows.value<double>(2);
            const double multiplier = rows.value<double>(3);
            // Side -1 is the low limit and +1 the high one, so mean + side × multiplier × SD gives
            // each limit's binary value.
            const struct
            {
                const char *column;
                int side;
                double stored;
            } limits[] = {{"LowLimit", -1, rows.value<double>(4)},
                          {"HighLimit", 1, rows.value<double>(5)}};
            for (const auto &limit : limits) {
                const double decimal = ControlLimit(mean, sd, multiplier, limit.side);
                // A limit is rewritten only when the stored value equals that binary expression
                // exactly and ControlLimit gives another value. A limit entered by hand, or a low
                // limit clamped to 0 when seeded, fails the first test and stays.
                if (limit.stored == mean + limit.side * multiplier * sd && decimal != limit.stored)
                    mended.append({rows.value<qint32>(0), limit.column, decimal});
            }
        }
        // Updates are collected and written only after the SELECT is finished, so the table is not
        // changed under its open cursor.
        rows.finish();
        for (const Mended &row : mended)
            SqlQuery(database, QStringLiteral("UPDATE %1 SET %2%3 = :limit WHERE %2ID = :id")
                                   .arg(name, prefix, QLatin1String(row.column)))
                .bind(QStringLiteral(":limit"), row.limit)
                .bind(QStringLiteral(":id"), row.id)
                .exec();
    }
}

void IndexQCRunsForTheLog(const Database &database)
{
    // The log reads a day's runs newest first from the time index alone, and finds the tests
    // with runs in a range one test at a time.
    const char *const statements[] = {
        "DROP INDEX QCRuns_ByTime",
        "CREATE INDEX QCRuns_ByTime ON QCRuns (QCRun_TimeCompleted, QCRun_ID, QCRun_TestsID,"
        " QCRun_Status, QCRun_Rule)",
        "CREATE INDEX QCRuns_ByTestTime ON QCRuns (QCRun_TestsID, QCRun_TimeCompleted)",
    };
    // DROP runs before CREATE because the new index reuses the name QCRuns_ByTime; the DROP has no
    // IF EXISTS, so the old index must be there.
    for (const char *statement : statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
