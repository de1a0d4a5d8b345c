/*
 * Exposes one adjustor definition through the AdjData interface: a CatalogueLookup does the open,
 * find and close, and each getter reads the row found.
 */
#pragma once

#include "components/WorklistData.h"
#include "platform/store/catalogue/CatalogueLookup.h"

#include <memory>

class Database;

// An adjustor definition with its test and kit lot.
class AdjDataClass final : public AdjData
{
public:
    explicit AdjDataClass(std::shared_ptr<Database> database);

    bool Open() override { return m_lookup.open(); }
    bool Find(qint32 lAdjustorsID) override { return m_lookup.find(lAdjustorsID); }
    void Close() override { m_lookup.close(); }

    // Each getter passes its own name, so a read before a successful Find raises a StoreError
    // naming the property.
    QString TestName() override { return m_lookup.row("TestName").testName; }
    qint32 KitLot() override { return m_lookup.row("KitLot").kitLot; }
    qint16 AdjustorLot() override { return m_lookup.row("AdjustorLot").adjustorLot; }
    qint32 AdjustorLevel() override { return m_lookup.row("AdjustorLevel").level; }

private:
    struct Definition
    {
        QString testName;
        qint32 kitLot = 0;
        qint16 adjustorLot = 0;
        qint32 level = 0;
    };

    // Declared before m_lookup, so the database is built before the lookup prepares its queries on
    // it and outlives them.
    std::shared_ptr<Database> m_database;
    CatalogueLookup<Definition> m_lookup;
};
