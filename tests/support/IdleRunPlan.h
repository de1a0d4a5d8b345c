#pragma once

#include "components/InstrumentRun.h"

#include <memory>

// The store's run plan with no entry to run: the simulated instrument leaves the worklist as a
// test put it, however long the test takes on a slow machine, and still reads the laboratory's
// day and kits as the store gives them.
class IdleRunPlan final : public RunPlan
{
public:
    explicit IdleRunPlan(std::shared_ptr<RunPlan> store) : m_store(std::move(store)) {}

    QList<PlannedSample> EntriesToRun(qint32) override { return {}; }
    std::optional<PlannedSample> EntryToRun(qint32) override { return std::nullopt; }
    QList<NamedEntry> RestartStarted() override { return m_store->RestartStarted(); }
    QDate LaboratoryDay() override { return m_store->LaboratoryDay(); }
    QList<RegistryKitLot> KitRegistry() override { return m_store->KitRegistry(); }

private:
    std::shared_ptr<RunPlan> m_store;
};
