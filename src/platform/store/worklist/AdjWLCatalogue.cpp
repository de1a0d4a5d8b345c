/*
 * Supplies the four adjustor choice lists from the catalogue tables, each through a CatalogueList
 * built in the constructor from its statement. Tests take no key, kit lots take a test key, and
 * adjustor lots and levels take a kit lot key, which forKey binds as :key. The lists narrow in
 * that order: a test, then one of its kit lots, then that kit lot's adjustor lots and levels.
 */
#include "platform/store/worklist/AdjWLCatalogue.h"

#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/KitRegistrySchema.h"

namespace {

// Only what has adjustors is offered: an entry is made for an adjustor definition.
QString TestsStatement()
{
    // A test is offered only when some registered kit lot of it has at least one adjustor row.
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE EXISTS (SELECT 1 FROM %4 JOIN %5"
                          " ON %6 = %7 WHERE %8 = %1 AND %9 = 1) ORDER BY %2")
        .arg(TestsTable::Id, TestsTable::TestName, TestsTable::Name, KitLotsTable::Name,
             AdjustorsTable::Name, AdjustorsTable::KitLotsId, KitLotsTable::Id,
             KitLotsTable::TestsId, KitRegistryColumns::Registered);
}

QString KitLotsStatement()
{
    // The markers appear out of order in the text, but each is filled by its own number, so %7 is
    // the registered flag.
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :key AND %7 = 1 AND EXISTS"
                          " (SELECT 1 FROM %5 WHERE %6 = %1) ORDER BY %2")
        .arg(KitLotsTable::Id, KitLotsTable::LotNumber, KitLotsTable::Name, KitLotsTable::TestsId,
             AdjustorsTable::Name, AdjustorsTable::KitLotsId, KitRegistryColumns::Registered);
}

QString AdjustorLotsStatement()
{
    using namespace AdjustorsTable;
    // Several adjustor rows can share a lot. Grouping lists each lot once, with its lowest ID, in
    // order of that ID.
    return QStringLiteral("SELECT MIN(%1), %2 FROM %3 WHERE %4 = :key GROUP BY %2"
                          " ORDER BY MIN(%1)")
        .arg(Id, Lot, Name, KitLotsId);
}

QString LevelsStatement()
{
    using namespace AdjustorsTable;
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :key ORDER BY %2, %1")
        .arg(Id, Level, Name, KitLotsId);
}

} // namespace

AdjWLCatalogue::AdjWLCatalogue(const Database &database)
    : m_tests(database, TestsStatement()), m_kitLots(database, KitLotsStatement()),
      m_adjustorLots(database, AdjustorLotsStatement()), m_levels(database, LevelsStatement())
{}

QList<WorklistChoice> AdjWLCatalogue::adjustorTests()
{
    return m_tests.choices();
}

QList<WorklistChoice> AdjWLCatalogue::kitLots(qint32 testKey)
{
    return m_kitLots.forKey(testKey).choices();
}

QStringList AdjWLCatalogue::adjustorLots(qint32 kitLotKey)
{
    return m_adjustorLots.forKey(kitLotKey).texts();
}

QList<AdjustorLevelChoice> AdjWLCatalogue::adjustorLevels(qint32 kitLotKey)
{
    QList<AdjustorLevelChoice> levels;
    // The level text is converted with toInt, which gives 0 for text that is not a number.
    for (const WorklistChoice &choice : m_levels.forKey(kitLotKey).choices())
        levels.append({choice.Key, choice.Text.toInt()});
    return levels;
}
