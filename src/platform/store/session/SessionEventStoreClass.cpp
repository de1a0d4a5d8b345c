/*
 * Stores and reads session event rows through SqlQuery objects on a shared Database. Add reuses
 * the one insert prepared in the constructor: it binds each record field and reads the new ID back
 * through RETURNING. Each read method builds its query, binds its parameters and passes it to
 * readAll, which runs it, turns each row into a record with ReadRow and finishes it. SpanBetween
 * and EventsIn work as a pair, because the span's ID bounds from the first limit the page query of
 * the second. Times are always bound as TimeText, so text comparisons in SQL follow time order.
 */
#include "platform/store/session/SessionEventStoreClass.h"

#include "platform/store/Database.h"
#include "platform/store/LockWait.h"
#include "platform/store/session/SessionEventTable.h"

#include <QStringList>

namespace Table = SessionEventTable;

namespace {

QString InsertStatement()
{
    // The column list and the placeholder list must stay in the same order. The first arg call
    // fills %1 to %9 and the second fills the remaining %10 to %12.
    return QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11)"
                          " VALUES (:time, :number, :code, :message, :source, :addition,"
                          " :user, :level, :severity, :fatal) RETURNING %12")
        .arg(Table::Name, Table::DateTime, Table::Number, Table::Code, Table::Message,
             Table::Source, Table::Addition, Table::UserID, Table::Level)
        .arg(Table::Severity, Table::Fatal, Table::Id);
}

QString SelectStatement(const QString &condition)
{
    // The condition is spliced in as text, so any values in it must be bound placeholders. Rows
    // come back in ID order.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
        .arg(Table::SelectList(), Table::Name, condition, Table::Id);
}

} // namespace

// m_insert is prepared on *m_database, which works only because m_database is declared before
// m_insert and so is set first.
SessionEventStoreClass::SessionEventStoreClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_insert(*m_database, InsertStatement())
{}

qint64 SessionEventStoreClass::Add(const SessionEventRecord &record)
{
    m_insert.bind(QStringLiteral(":time"), Table::TimeText(record.DateTime))
        .bind(QStringLiteral(":number"), record.Number)
        .bind(QStringLiteral(":code"), record.Code)
        .bind(QStringLiteral(":message"), record.Message)
        .bind(QStringLiteral(":source"), record.Source)
        .bind(QStringLiteral(":addition"), record.AdditionalString)
        .bind(QStringLiteral(":user"), record.UserID)
        .bind(QStringLiteral(":level"), record.Level)
        .bind(QStringLiteral(":severity"), record.SeverityLevel)
        .bind(QStringLiteral(":fatal"), record.Fatal);
    m_insert.exec();
    // The ID is 0 when the insert returned no row.
    const qint64 id = m_insert.next() ? m_insert.value<qint64>(0) : 0;
    // The insert commits only as its statement ends, after its row: a commit the disk refuses
    // fails that step, where finish would drop the failure and the record with it.
    m_insert.next();
    // Finishing lets the next Add bind and run the same prepared insert again.
    m_insert.finish();
    return id;
}

qint64 SessionEventStoreClass::AddWithoutWaiting(const SessionEventRecord &record)
{
    // NoLockWait is in force for this call only and ends when atOnce leaves scope after Add
    // returns.
    const NoLockWait atOnce(*m_database);
    return Add(record);
}

SessionEventSpan SessionEventStoreClass::SpanBetween(const QDateTime &dtFrom, const QDateTime &dtTo)
{
    SqlQuery query(*m_database, Table::SpanStatement());
    query.bind(QStringLiteral(":from"), Table::TimeText(dtFrom))
        .bind(QStringLiteral(":to"), Table::TimeText(dtTo))
        .exec();
    // The aggregate always yields one row. With no match it reads Count 0, and COALESCE turns both
    // IDs into 0.
    SessionEventSpan span{dtFrom, dtTo};
    if (query.next()) {
        span.Count = query.value<qint32>(0);
        span.FirstID = query.value<qint64>(1);
        span.LastID = query.value<qint64>(2);
    }
    query.finish();
    return span;
}

QList<SessionEventRecord> SessionEventStoreClass::EventsIn(const SessionEventSpan &span,
                                                           qint32 lOffset, qint32 lCount)
{
    // The ID bounds limit the walk, and the time bounds keep out rows inside those IDs whose time
    // lies outside From to To. Offset 50 with count 25 gives the 51st to 75th matching rows.
    SqlQuery query(*m_database, Table::PageStatement());
    query.bind(QStringLiteral(":first"), span.FirstID)
        .bind(QStringLiteral(":last"), span.LastID)
        .bind(QStringLiteral(":from"), Table::TimeText(span.From))
        .bind(QStringLiteral(":to"), Table::TimeText(span.To))
        .bind(QStringLiteral(":count"), lCount)
        .bind(QStringLiteral(":offset"), lOffset);
    return readAll(query);
}

QList<SessionEventRecord> SessionEventStoreClass::EventsFrom(qint64 lFirstID, qint64 lBeforeID)
{
    // The range is half-open: lFirstID 10 and lBeforeID 13 read IDs 10, 11 and 12, and equal
    // bounds read nothing.
    const QString range = QStringLiteral("%1 >= :first AND %1 < :before").arg(Table::Id);
    SqlQuery query(*m_database, SelectStatement(range));
    query.bind(QStringLiteral(":first"), lFirstID).bind(QStringLiteral(":before"), lBeforeID);
    return readAll(query);
}

std::optional<SessionEventRecord> SessionEventStoreClass::LastOf(const QList<qint32> &numbers,
                                                                 qint64 lBeforeID)
{
    // With no numbers nothing can match, so no query is made.
    if (numbers.isEmpty())
        return std::nullopt;
    // Each number gets its own placeholder so that it is bound rather than spliced into the text;
    // numbers [3, 7] give IN (:n0, :n1).
    QStringList placeholders;
    for (qsizetype index = 0; index < numbers.size(); ++index)
        placeholders << QStringLiteral(":n%1").arg(index);
    // %5 appears twice and both are filled with Table::Id. DESC LIMIT 1 keeps only the highest ID
    // below lBeforeID.
    const QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) AND %5 < :before"
                                             " ORDER BY %5 DESC LIMIT 1")
                                  .arg(Table::SelectList(), Table::Name, Table::Number,
                                       placeholders.join(QLatin1String(", ")), Table::Id);
    SqlQuery query(*m_database, statement);
    for (qsizetype index = 0; index < numbers.size(); ++index)
        query.bind(placeholders[index], numbers[index]);
    query.bind(QStringLiteral(":before"), lBeforeID);
    const QList<SessionEventRecord> found = readAll(query);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

qint32 SessionEventStoreClass::DeleteBefore(const QDateTime &dtBefore)
{
    // A row is deleted when its TimeText is below dtBefore's, which matches time order.
    SqlQuery query(
        *m_database,
        QStringLiteral("DELETE FROM %1 WHERE %2 < :before").arg(Table::Name, Table::DateTime));
    query.bind(QStringLiteral(":before"), Table::TimeText(dtBefore));
    query.exec();
    return query.rowsAffected();
}

// Each query passed here must select SelectList() in that order, because ReadRow reads columns by
// position. One LocalTimes serves the whole result, so the offset of each quarter hour is asked
// once per call.
QList<SessionEventRecord> SessionEventStoreClass::readAll(SqlQuery &query) const
{
    query.exec();
    QList<SessionEventRecord> records;
    Table::LocalTimes localTimes;
    while (query.next())
        records.append(Table::ReadRow(query, localTimes));
    query.finish();
    return records;
}
