/*
 * Implements the control worklist entries on the worklist base with the CtlWL table description.
 * Each catalogue method first calls requireOpen, then asks a CtlWLCatalogue that reads the same
 * database.
 */
#include "platform/store/worklist/CtlWLCollabClass.h"

#include "platform/store/worklist/CtlWLTable.h"

CtlWLCollabClass::CtlWLCollabClass(std::shared_ptr<Database> database)
    : WorklistCollabBase(database, CtlWLTable::Table()), m_catalogue(*database)
{}

QStringList CtlWLCollabClass::ControlNames()
{
    requireOpen();
    return m_catalogue.controlNames();
}

QList<WorklistChoice> CtlWLCollabClass::ControlLots(const QString &sControlName)
{
    requireOpen();
    return m_catalogue.controlLots(sControlName);
}

QList<WorklistChoice> CtlWLCollabClass::ControlLevels(qint32 lControlsID)
{
    requireOpen();
    return m_catalogue.controlLevels(lControlsID);
}
