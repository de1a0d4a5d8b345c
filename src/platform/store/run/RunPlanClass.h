#pragma once

#include "components/InstrumentRun.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/run/WorklistRunStatus.h"

#include <memory>

class Database;

// The worklist as the simulated instrument has it downloaded: the entries not started, in cup
// order, each with the tests it is to run and what the simulator needs to make their values, the
// day the shipped laboratory is dated from, and the kit registry its packs are judged by.
class RunPlanClass final : public RunPlan
{
public:
    explicit RunPlanClass(std::shared_ptr<Database> database);

    QList<PlannedSample> EntriesToRun(qint32 nMax) override;
    std::optional<PlannedSample> EntryToRun(qint32 lWorklistID) override;
    QList<NamedEntry> RestartStarted() override;
    QDate LaboratoryDay() override;
    QList<RegistryKitLot> KitRegistry() override;

private:
    struct CatalogueTest
    {
        qint32 id = 0;
        QString name;
    };

    // A test to run; without a kit lot of its own it runs with the test's newest one.
    struct TestChoice
    {
        qint32 testId = 0;
        qint32 kitId = 0;
        qint32 kitLot = 0;
    };

    static PlannedSample readEntry(const SqlQuery &row);
    // The sample with the tests it is to run; nothing when no test can be run for it.
    std::optional<PlannedSample> withTests(PlannedSample sample);
    QList<TestChoice> testsOf(const PlannedSample &sample);
    QList<TestChoice> orderedTests(const QString &accession, qint32 kind);
    QList<TestChoice> controlTests(qint32 controlsId);
    // The test of the adjustor's kit lot, run with that lot whatever lot is newer.
    QList<TestChoice> adjustorTest(qint32 adjustorsId);
    std::optional<PlannedTest> plannedTest(const TestChoice &choice, const PlannedSample &sample);
    void readCatalogue();

    std::shared_ptr<Database> m_database;
    SqlQuery m_entries;
    SqlQuery m_entry;
    SqlQuery m_catalogue;
    SqlQuery m_orders;
    SqlQuery m_controlTests;
    SqlQuery m_adjustorKit;
    SqlQuery m_testDetails;
    SqlQuery m_kitRegistry;
    WorklistRunStatus m_worklist;
    QList<CatalogueTest> m_tests;
};
