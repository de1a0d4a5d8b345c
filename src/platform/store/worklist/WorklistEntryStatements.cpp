/*
 * Prepares the statements on the shared worklist table once per kind and binds that kind into
 * each, so a key belonging to another kind matches nothing. insert stamps the creation time and
 * reads back the new key. update reports whether the row was found. remove tells a missing entry
 * from a refused one by reading the status after a delete that removed nothing.
 */
#include "platform/store/worklist/WorklistEntryStatements.h"

#include "components/WorklistData.h"
#include "platform/store/WorklistError.h"
#include "platform/store/worklist/WorklistTable.h"

#include <QDateTime>

using namespace WorklistTable;

namespace {

QString InsertStatement()
{
    // RETURNING gives the new key in the same statement, and insert reads it as the first row.
    return QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (:kind, :cup, :dilution, :time)"
                          " RETURNING %6")
        .arg(Name, Kind, SampleCupNum, ManDilFact, TimeCreated, Id);
}

QString UpdateStatement()
{
    return QStringLiteral("UPDATE %1 SET %2 = :cup, %3 = :dilution WHERE %4 = :id AND %5 = :kind")
        .arg(Name, SampleCupNum, ManDilFact, Id, Kind);
}

// A patient entry the instrument has started is never deleted, whatever the caller checked
// before: the status that counts is the one in the database at the moment of deletion.
QString DeleteStatement()
{
    // Example: a patient entry with status 2 is kept, while a control entry is deleted whatever
    // its status.
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :id AND %3 = :kind"
                          " AND (%3 <> %4 OR %5 = 0)")
        .arg(Name, Id, Kind)
        .arg(WorklistKind::Patient)
        .arg(SampleStatus);
}

QString StatusStatement()
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id AND %4 = :kind")
        .arg(SampleStatus, Name, Id, Kind);
}

} // namespace

WorklistEntryStatements::WorklistEntryStatements(const Database &database, qint32 kind)
    : m_kind(kind), m_insert(database, InsertStatement()), m_update(database, UpdateStatement()),
      m_delete(database, DeleteStatement()), m_status(database, StatusStatement())
{}

void WorklistEntryStatements::insert(WorklistRecord &record)
{
    // UTC with milliseconds; the same text goes into the record, so the record matches the stored
    // row without a reread.
    const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    m_insert.bind(QStringLiteral(":kind"), m_kind)
        .bind(QStringLiteral(":cup"), record.sampleCupNum)
        .bind(QStringLiteral(":dilution"), record.manDilFact)
        .bind(QStringLiteral(":time"), time);
    m_insert.exec();
    if (!m_insert.next())
        StoreError::Raise(StoreError::Failed, QStringLiteral("A new worklist entry got no key."));
    record.id = m_insert.value<qint32>(0);
    m_insert.finish();
    record.timeCreated = time;
}

bool WorklistEntryStatements::update(const WorklistRecord &record)
{
    m_update.bind(QStringLiteral(":cup"), record.sampleCupNum)
        .bind(QStringLiteral(":dilution"), record.manDilFact)
        .bind(QStringLiteral(":id"), record.id)
        .bind(QStringLiteral(":kind"), m_kind)
        .exec();
    // Zero rows means that, for this kind, the key is gone.
    return m_update.rowsAffected() == 1;
}

void WorklistEntryStatements::remove(qint32 id)
{
    m_delete.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":kind"), m_kind).exec();
    if (m_delete.rowsAffected() == 1)
        return;
    // Reached only when the delete removed nothing: a missing row means the entry has gone, and a
    // present one is refused with its status.
    m_status.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":kind"), m_kind).exec();
    const bool present = m_status.next();
    const qint32 status = present ? m_status.value<qint32>(0) : 0;
    m_status.finish();
    if (!present)
        WorklistError::RaiseGone(id);
    StoreError::Raise(StoreError::Refused,
                      QStringLiteral("Patient entry %1 has been started (status %2) and cannot "
                                     "be deleted.")
                          .arg(id)
                          .arg(status));
}
