/*
 * Builds the control-lot lookup from a select on Controls keyed by Controls_ID, with a reader that
 * maps its three columns to a Definition.
 */
#include "platform/store/catalogue/CtlDataClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"

namespace {

QString FindStatement()
{
    using namespace ControlsTable;
    return QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = :key")
        .arg(ControlName, Lot, Active, Name, Id);
}

} // namespace

CtlDataClass::CtlDataClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_lookup(*m_database, FindStatement(), ControlsTable::Name, [](const SqlQuery &query) {
          // The reader takes the columns in the select's order; the active flag is read as bool
          // from the 0 or 1 the schema allows.
          return Definition{query.value<QString>(0), query.value<QString>(1), query.value<bool>(2)};
      })
{}
