/*
 * Builds the select list and the joins that give a result's text sources, and reads one such row.
 * ResultTextSelect and ReadResultTextSource must keep the same column order, and the select
 * depends on the tables that ResultTextJoins adds.
 */
#include "platform/store/review/ResultTextColumns.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/RunJudgementTables.h"
#include "platform/store/run/SampleTables.h"

QString ResultTextSelect()
{
    using namespace ResultsTable;
    // Columns 0 to 13 are a flag for Value, then Value, decimals, dilution, unit, unit factor,
    // assay type and range factor. After them come a flag that a main range joined and its two
    // limits, then a flag that a control level joined and its two limits. The second arg call
    // fills %10, the lowest marker left.
    return QStringLiteral("%1 IS NOT NULL, %1, %2, %3, %4, %5, %6, %7, %8 IS NOT NULL, %9, %10")
               .arg(Value, Decimals, Dilution, TestsTable::CurrentUnit, TestsTable::UnitFactor,
                    TestsTable::AssayType, RangeFactor, TestRangesTable::Id,
                    TestRangesTable::LowLimit)
               .arg(TestRangesTable::HighLimit) +
           QStringLiteral(", %1 IS NOT NULL, %2, %3")
               .arg(QCLevelsTable::Id, QCLevelsTable::LowLimit, QCLevelsTable::HighLimit);
}

QString ResultTextJoins()
{
    using namespace ResultsTable;
    // TestRanges is matched through the result's PatRangesKey as a test id, together with the
    // bound range number. QCLevels is matched through CtlRangesKey as a level id. Both are LEFT
    // JOINs, so a result without them still gives a row, with NULLs there. The last arg fills %10.
    return QStringLiteral(" JOIN %1 ON %2 = %3 LEFT JOIN %4 ON %5 = %6 AND %7 = :mainRange"
                          " LEFT JOIN %8 ON %9 = %10")
        .arg(TestsTable::Name, TestsTable::Id, TestsId, TestRangesTable::Name,
             TestRangesTable::TestsId, PatRangesKey, TestRangesTable::RangeNum, QCLevelsTable::Name,
             QCLevelsTable::Id)
        .arg(CtlRangesKey);
}

ResultTextSource ReadResultTextSource(const SqlQuery &row, int first)
{
    ResultTextSource source;
    // Value is set only when it is not NULL, so a missing value stays unset instead of reading as
    // 0.
    if (row.value<bool>(first))
        source.value = row.value<double>(first + 1);
    source.decimals = row.value<qint32>(first + 2);
    source.dilution = row.value<qint32>(first + 3);
    source.units = row.value<QString>(first + 4);
    source.unitFactor = row.value<double>(first + 5);
    source.assayType = row.value<qint32>(first + 6);
    source.rangeFactor = row.value<double>(first + 7);
    // The main range is set only when a TestRanges row joined, and the control limits below only
    // when a QCLevels row joined.
    if (row.value<bool>(first + 8))
        source.mainRange = {row.value<double>(first + 9), row.value<double>(first + 10)};
    if (row.value<bool>(first + 11))
        source.controlLimits = {row.value<double>(first + 12), row.value<double>(first + 13)};
    return source;
}
