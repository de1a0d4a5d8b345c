#pragma once

#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"

class Database;

// A prepared look-up of the catalogue whose rows are a key and a text, for one :key or none.
class CatalogueList
{
public:
    CatalogueList(const Database &database, const QString &statement);

    template <typename Key> CatalogueList &forKey(const Key &key)
    {
        m_query.bind(QStringLiteral(":key"), key);
        return *this;
    }

    QList<WorklistChoice> choices();
    // The texts alone.
    QStringList texts();

private:
    SqlQuery m_query;
};
