/*
 * Reads, adds, changes and deletes control lots through five statements prepared once in the
 * constructor. Each fetch binds a name or a key, runs its query and hands it to loadFrom. loadFrom
 * turns each result row into a QCControlRow and gives the list to the record base, which drops any
 * unstored edits. The record base calls insertRow, updateRow and deleteRow from its Update and
 * Delete. The insert returns the new key through RETURNING.
 */
#include "platform/store/qcentry/QCDEControlsCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/QCEntryTables.h"

namespace {

// This order fixes the value indexes that loadFrom reads: 0 id, 1 name, 2 source, 3 lot, 4
// expiration, 5 active.
QString Columns()
{
    using namespace ControlsTable;
    return QStringLiteral("%1, %2, %3, %4, %5, %6")
        .arg(Id, ControlName, ControlLotColumns::Source, Lot, ControlLotColumns::Expiration,
             Active);
}

// sWhere goes into the statement as SQL text, and any values it needs are bound later through its
// placeholders, such as :name or :key.
QString SelectStatement(const QString &sWhere)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
        .arg(Columns(), ControlsTable::Name, sWhere, ControlsTable::Id);
}

// RETURNING gives back the key the table assigns, and insertRow returns it through
// InsertReturningKey so the record base can set it on the new row.
QString InsertStatement()
{
    using namespace ControlsTable;
    return QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (:name, :source, :lot,"
                          " :expiration, :active) RETURNING %7")
        .arg(Name, ControlName, ControlLotColumns::Source, Lot, ControlLotColumns::Expiration,
             Active, Id);
}

QString UpdateStatement()
{
    using namespace ControlsTable;
    return QStringLiteral("UPDATE %1 SET %2 = :name, %3 = :source, %4 = :lot, %5 = :expiration,"
                          " %6 = :active WHERE %7 = :key")
        .arg(Name, ControlName, ControlLotColumns::Source, Lot, ControlLotColumns::Expiration,
             Active, Id);
}

// Insert and update share this, so both write the same five columns. The expiration is written
// through StoredDate and read back through ReadStoredDate.
void BindValues(SqlQuery &query, const QCControlRow &row)
{
    query.bind(QStringLiteral(":name"), row.name)
        .bind(QStringLiteral(":source"), row.source)
        .bind(QStringLiteral(":lot"), row.lot)
        .bind(QStringLiteral(":expiration"), StoredDate(row.expiration))
        .bind(QStringLiteral(":active"), row.active);
}

} // namespace

QCDEControlsCollabClass::QCDEControlsCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_byName(*m_database,
               SelectStatement(QStringLiteral("%1 = :name AND %2 = 1")
                                   .arg(ControlsTable::ControlName, ControlsTable::Active))),
      m_byKey(*m_database, SelectStatement(QStringLiteral("%1 = :key").arg(ControlsTable::Id))),
      m_insert(*m_database, InsertStatement()), m_update(*m_database, UpdateStatement()),
      m_delete(*m_database, QStringLiteral("DELETE FROM %1 WHERE %2 = :key")
                                .arg(ControlsTable::Name, ControlsTable::Id))
{}

void QCDEControlsCollabClass::FetchActiveLots(const QString &sControlName)
{
    requireOpen();
    // Only active lots of that name are listed. An unknown or inactive name gives an empty list,
    // which leaves the object at both Bof and Eof.
    m_byName.bind(QStringLiteral(":name"), sControlName).exec();
    loadFrom(m_byName);
}

void QCDEControlsCollabClass::FetchLot(qint32 lControlID)
{
    requireOpen();
    m_byKey.bind(QStringLiteral(":key"), lControlID).exec();
    loadFrom(m_byKey);
}

void QCDEControlsCollabClass::loadFrom(SqlQuery &query)
{
    QList<QCControlRow> rows;
    while (query.next()) {
        // The value indexes follow Columns. The expiration text is turned back into a date here.
        rows.append({query.value<qint32>(0), query.value<QString>(1), query.value<QString>(2),
                     query.value<QString>(3), ReadStoredDate(query.value<QString>(4)),
                     query.value<bool>(5)});
    }
    query.finish();
    loadRows(std::move(rows));
}

qint32 QCDEControlsCollabClass::insertRow(const QCControlRow &row)
{
    BindValues(m_insert, row);
    return InsertReturningKey(m_insert);
}

void QCDEControlsCollabClass::updateRow(const QCControlRow &row)
{
    BindValues(m_update, row);
    // The key is bound after the shared values, so only the row whose id matches the current row
    // is changed.
    m_update.bind(QStringLiteral(":key"), row.id).exec();
}

void QCDEControlsCollabClass::deleteRow(qint32 key)
{
    m_delete.bind(QStringLiteral(":key"), key).exec();
}
