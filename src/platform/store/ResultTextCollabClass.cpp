/*
 * Gives the text of one stored result. read fills a source from one joined query over the result,
 * its test and its main reference range. GetResultText passes that source to ComposeResultText and
 * keeps all the parts, not only the text. The query is prepared once in the constructor and
 * rebound on every call.
 */
#include "platform/store/ResultTextCollabClass.h"

#include "platform/store/CatalogueTables.h"
#include "platform/store/Database.h"
#include "platform/store/SampleTables.h"
#include "platform/store/StoreError.h"

namespace {

QString ResultStatement()
{
    using namespace ResultsTable;
    // The columns come back in this order. Column 0 says whether the value is set and 1 holds it.
    // Columns 2 to 7 hold decimals, dilution, unit, unit factor, assay type and range factor.
    // Column 8 says whether a range row joined, and 9 and 10 hold its limits. The LEFT JOIN still
    // yields a row for a result with no matching main range.
    return QStringLiteral("SELECT %1 IS NOT NULL, %1, %2, %3, %4, %5, %6, %7, %8 IS NOT NULL, %9"
                          ", %10 FROM %11 JOIN %12 ON %13 = %14"
                          " LEFT JOIN %15 ON %16 = %17 AND %18 = :mainRange"
                          " WHERE %19 = :id")
        .arg(Value, Decimals, Dilution, TestsTable::CurrentUnit, TestsTable::UnitFactor,
             TestsTable::AssayType, RangeFactor, TestRangesTable::Id, TestRangesTable::LowLimit)
        .arg(TestRangesTable::HighLimit, Name, TestsTable::Name, TestsTable::Id, TestsId,
             TestRangesTable::Name, TestRangesTable::TestsId, PatRangesKey,
             TestRangesTable::RangeNum)
        .arg(Id);
}

} // namespace

ResultTextCollabClass::ResultTextCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_result(*m_database, ResultStatement())
{}

// nMode is passed as the number format. A refused format, or a value that cannot be written,
// raises instead of returning. m_parts changes only on success, so a failure keeps the previous
// parts.
QString ResultTextCollabClass::GetResultText(qint32 lResultID, qint16 nMode)
{
    const std::optional<ResultTextParts> parts = ComposeResultText(read(lResultID), nMode);
    if (!parts)
        StoreError::Raise(
            StoreError::Failed,
            QStringLiteral("Result %1 has no text in number format %2.").arg(lResultID).arg(nMode));
    m_parts = *parts;
    return m_parts.text;
}

ResultTextSource ResultTextCollabClass::read(qint32 resultId)
{
    m_result.bind(QStringLiteral(":id"), resultId)
        .bind(QStringLiteral(":mainRange"), TestRangesTable::MainRange)
        .exec();
    // The query is finished before raising, just as it is on success, so the next call starts from
    // a finished statement.
    if (!m_result.next()) {
        m_result.finish();
        StoreError::Raise(StoreError::Failed,
                          QStringLiteral("No result %1 is stored.").arg(resultId));
    }
    ResultTextSource source;
    // A NULL value leaves the optional empty, and ComposeResultText then gives no text and not
    // normal.
    if (m_result.value<bool>(0))
        source.value = m_result.value<double>(1);
    source.decimals = m_result.value<qint32>(2);
    source.dilution = m_result.value<qint32>(3);
    source.units = m_result.value<QString>(4);
    source.unitFactor = m_result.value<double>(5);
    source.assayType = m_result.value<qint32>(6);
    source.rangeFactor = m_result.value<double>(7);
    // The limits are read only when a range row matched. Otherwise mainRange stays empty and no H
    // or L judgement is made.
    if (m_result.value<bool>(8))
        source.mainRange = {m_result.value<double>(9), m_result.value<double>(10)};
    m_result.finish();
    return source;
}
