/*
 * Builds the adjustor lookup from one joined select and a reader that maps its four columns to a
 * Definition.
 */
#include "platform/store/catalogue/AdjDataClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"

namespace {

QString FindStatement()
{
    // Adjustor joins to kit lot and kit lot to test, so one row gives the test name, kit lot
    // number, adjustor lot and level of the adjustor bound to :key.
    return QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 JOIN %6 ON %7 = %8 JOIN %9 ON %10 = %11"
                          " WHERE %12 = :key")
        .arg(TestsTable::TestName, KitLotsTable::LotNumber, AdjustorsTable::Lot,
             AdjustorsTable::Level, AdjustorsTable::Name, KitLotsTable::Name, KitLotsTable::Id,
             AdjustorsTable::KitLotsId, TestsTable::Name, TestsTable::Id, KitLotsTable::TestsId,
             AdjustorsTable::Id);
}

} // namespace

AdjDataClass::AdjDataClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_lookup(*m_database, FindStatement(), AdjustorsTable::Name, [](const SqlQuery &query) {
          // The lot is read as 32 bits and narrowed to qint16; the schema's check keeps it within
          // 1 to 32767.
          return Definition{query.value<QString>(0), query.value<qint32>(1),
                            qint16(query.value<qint32>(2)), query.value<qint32>(3)};
      })
{}
