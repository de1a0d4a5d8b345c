/*
 * Supplies the control choice lists from the catalogue tables: the distinct active control names,
 * the active lots of a name, and the levels of one control row. Each list comes through a
 * CatalogueList prepared in the constructor.
 */
#include "platform/store/worklist/CtlWLCatalogue.h"

#include "platform/store/catalogue/CatalogueTables.h"

namespace {

QString NamesStatement()
{
    using namespace ControlsTable;
    // One entry is made per active name, keyed by the lowest ID among its rows; controlNames uses
    // only the text.
    return QStringLiteral("SELECT MIN(%1), %2 FROM %3 WHERE %4 = 1 GROUP BY %2 ORDER BY %2")
        .arg(Id, ControlName, Name, Active);
}

QString LotsStatement()
{
    using namespace ControlsTable;
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :key AND %5 = 1 ORDER BY %2")
        .arg(Id, Lot, Name, ControlName, Active);
}

QString LevelsStatement()
{
    using namespace ControlLevelsTable;
    // The key is a control row ID, as given by the keys of the lots list.
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :key ORDER BY %2")
        .arg(Id, Level, Name, ControlsId);
}

} // namespace

CtlWLCatalogue::CtlWLCatalogue(const Database &database)
    : m_names(database, NamesStatement()), m_lots(database, LotsStatement()),
      m_levels(database, LevelsStatement())
{}

QStringList CtlWLCatalogue::controlNames()
{
    return m_names.texts();
}

QList<WorklistChoice> CtlWLCatalogue::controlLots(const QString &controlName)
{
    return m_lots.forKey(controlName).choices();
}

QList<WorklistChoice> CtlWLCatalogue::controlLevels(qint32 controlsID)
{
    return m_levels.forKey(controlsID).choices();
}
