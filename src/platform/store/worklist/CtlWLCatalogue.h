#pragma once

#include "platform/store/catalogue/CatalogueList.h"

// The control lists of the control entry panel: names, active lots of a name, levels of a lot.
class CtlWLCatalogue
{
public:
    explicit CtlWLCatalogue(const Database &database);

    QStringList controlNames();
    QList<WorklistChoice> controlLots(const QString &controlName);
    QList<WorklistChoice> controlLevels(qint32 controlsID);

private:
    CatalogueList m_names;
    CatalogueList m_lots;
    CatalogueList m_levels;
};
