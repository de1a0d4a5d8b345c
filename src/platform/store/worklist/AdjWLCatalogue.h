#pragma once

#include "platform/store/catalogue/CatalogueList.h"

// The adjustor lists of the adjustor entry panel: tests, kit lots of a test, adjustor lots and
// levels of a kit lot.
class AdjWLCatalogue
{
public:
    explicit AdjWLCatalogue(const Database &database);

    QList<WorklistChoice> adjustorTests();
    QList<WorklistChoice> kitLots(qint32 testKey);
    QStringList adjustorLots(qint32 kitLotKey);
    QList<AdjustorLevelChoice> adjustorLevels(qint32 kitLotKey);

private:
    CatalogueList m_tests;
    CatalogueList m_kitLots;
    CatalogueList m_adjustorLots;
    CatalogueList m_levels;
};
