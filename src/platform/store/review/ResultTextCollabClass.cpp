/*
 * Builds the display text of one stored result. read fetches the result's row with the columns
 * from ResultTextColumns, and ComposeResultText turns that row into the text and its parts. The
 * parts are then kept for Units, Flags and IsNormal.
 */
#include "platform/store/review/ResultTextCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/StoreError.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/review/ResultTextColumns.h"
#include "platform/store/run/SampleTables.h"

namespace {

QString ResultStatement()
{
    using namespace ResultsTable;
    return QStringLiteral("SELECT %1 FROM %2%3 WHERE %4 = :id")
        .arg(ResultTextSelect(), Name, ResultTextJoins(), Id);
}

} // namespace

ResultTextCollabClass::ResultTextCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_result(*m_database, ResultStatement())
{}

QString ResultTextCollabClass::GetResultText(qint32 lResultID, qint16 nMode)
{
    // nMode is handed to ComposeResultText. If no text comes back, a Failed error is raised, and
    // m_parts is assigned only after a text was composed.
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
    // :mainRange selects the test's main range in the LEFT JOIN on TestRanges.
    m_result.bind(QStringLiteral(":id"), resultId)
        .bind(QStringLiteral(":mainRange"), TestRangesTable::MainRange)
        .exec();
    if (!m_result.next()) {
        // The statement is finished before raising, just as it is after a successful read.
        m_result.finish();
        StoreError::Raise(StoreError::Failed,
                          QStringLiteral("No result %1 is stored.").arg(resultId));
    }
    // Reading starts at column 0, because the select list holds only the result text columns.
    const ResultTextSource source = ReadResultTextSource(m_result, 0);
    m_result.finish();
    return source;
}
