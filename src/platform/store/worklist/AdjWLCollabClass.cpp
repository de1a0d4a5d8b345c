/*
 * Implements the adjustor worklist entries on the worklist base with the AdjWL table description.
 * Each catalogue method first calls requireOpen, then asks an AdjWLCatalogue that reads the same
 * database.
 */
#include "platform/store/worklist/AdjWLCollabClass.h"

#include "platform/store/worklist/AdjWLTable.h"

AdjWLCollabClass::AdjWLCollabClass(std::shared_ptr<Database> database)
    : WorklistCollabBase(database, AdjWLTable::Table()), m_catalogue(*database)
{}

QList<WorklistChoice> AdjWLCollabClass::AdjustorTests()
{
    requireOpen();
    return m_catalogue.adjustorTests();
}

QList<WorklistChoice> AdjWLCollabClass::KitLots(qint32 lTestKey)
{
    requireOpen();
    return m_catalogue.kitLots(lTestKey);
}

QStringList AdjWLCollabClass::AdjustorLots(qint32 lKitLotKey)
{
    requireOpen();
    return m_catalogue.adjustorLots(lKitLotKey);
}

QList<AdjustorLevelChoice> AdjWLCollabClass::AdjustorLevels(qint32 lKitLotKey)
{
    requireOpen();
    return m_catalogue.adjustorLevels(lKitLotKey);
}
