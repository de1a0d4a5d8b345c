/*
 * Exposes one control lot through the CtlData interface: a CatalogueLookup does the open, find and
 * close, and each getter reads the row found.
 */
#pragma once

#include "components/WorklistData.h"
#include "platform/store/catalogue/CatalogueLookup.h"

#include <memory>

class Database;

// A control lot: its control name, lot and whether it is active.
class CtlDataClass final : public CtlData
{
public:
    explicit CtlDataClass(std::shared_ptr<Database> database);

    bool Open() override { return m_lookup.open(); }
    bool Find(qint32 lControlsID) override { return m_lookup.find(lControlsID); }
    void Close() override { m_lookup.close(); }

    // The property name goes along, so a read before a successful Find raises a StoreError naming
    // it; after Close the lookup raises that the definition is closed.
    QString ControlName() override { return m_lookup.row("ControlName").name; }
    QString ControlLot() override { return m_lookup.row("ControlLot").lot; }
    bool Active() override { return m_lookup.row("Active").active; }

private:
    struct Definition
    {
        QString name;
        QString lot;
        bool active = false;
    };

    // Declared before m_lookup, so the database is built before the lookup and outlives its
    // queries.
    std::shared_ptr<Database> m_database;
    CatalogueLookup<Definition> m_lookup;
};
