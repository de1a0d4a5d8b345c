/*
 * Reads and writes the configuration table's single row as one ConfigRecord. The constructor
 * prepares a SELECT and an UPDATE keyed on ConfigTable::RowId and reads the row at once, so an
 * absent row raises Failed during construction. requery() reloads the row, update() writes every
 * column of record() back, and record() raises NotOpen once the recordset is closed.
 */
#include "platform/store/configuration/ConfigRecordset.h"

#include "components/ConfigData.h"
#include "platform/store/Database.h"
#include "platform/store/StoreError.h"
#include "platform/store/configuration/ConfigTable.h"

namespace {

QString SelectStatement()
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id")
        .arg(RecordColumns::NameList(ConfigTable::Columns()), ConfigTable::Name, ConfigTable::Id);
}

QString UpdateStatement()
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id")
        .arg(ConfigTable::Name, RecordColumns::AssignmentList(ConfigTable::Columns()),
             ConfigTable::Id);
}

[[noreturn]] void RaiseMissingRow()
{
    StoreError::Raise(StoreError::Failed,
                      QStringLiteral("The configuration record is missing from the database."));
}

} // namespace

// m_database is declared before both queries, so it is already set when they are built from
// *m_database.
ConfigRecordset::ConfigRecordset(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_select(*m_database, SelectStatement()),
      m_update(*m_database, UpdateStatement())
{
    m_select.bind(QStringLiteral(":id"), ConfigTable::RowId);
    m_update.bind(QStringLiteral(":id"), ConfigTable::RowId);
    requery();
}

void ConfigRecordset::requery()
{
    m_select.exec();
    if (!m_select.next())
        RaiseMissingRow();
    // Reading into a fresh record leaves m_record unchanged if the read raises.
    ConfigRecord fresh;
    RecordColumns::Read(m_select, ConfigTable::Columns(), fresh);
    m_select.finish();
    m_record = std::move(fresh);
}

void ConfigRecordset::update()
{
    RecordColumns::Bind(m_update, ConfigTable::Columns(), record());
    m_update.exec();
    // Any count other than exactly one changed row means the row keyed by RowId is gone.
    if (m_update.rowsAffected() != 1)
        RaiseMissingRow();
}

ConfigRecord &ConfigRecordset::record()
{
    if (!isOpen())
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("The configuration record (recordset %1) is closed.")
                              .arg(ConfigRecordsetNumber));
    return m_record;
}
