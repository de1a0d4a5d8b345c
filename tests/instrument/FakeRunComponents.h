#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <functional>
#include <optional>

#include "components/InstrumentRun.h"
#include "platform/instrument/ReagentUse.h"

// The store of finished samples as the instrument's tests see it: it records what it was given
// and can refuse, as the real store does, with the error it is told to raise.
class FakeSampleStore final : public SampleStore
{
public:
    struct TestStatusCall
    {
        qint32 worklistID;
        QString testName;
        qint32 kitLot;
        qint32 status;
    };

    StoredSample StoreFinishedSample(const FinishedSample &sample) override;
    StoredSample StoreFinishedSampleWithoutWaiting(const FinishedSample &sample) override;
    QList<StoredSample>
    StoreFinishedSamplesWithoutWaiting(const QList<FinishedSample> &samples) override;
    QList<RefusedStatusChange> RecordTestStatuses(const QList<TestStatusChange> &changes) override;
    QList<RefusedStatusChange>
    RecordTestStatusesWithoutWaiting(const QList<TestStatusChange> &changes) override;
    // A sample of the same instrument id and entry was stored.
    bool HoldsSample(const FinishedSample &sample) override;
    std::optional<NamedEntry> CurrentEntry(qint32 lWorklistID) override;

    QList<FinishedSample> samples;
    // The entries as the worklist holds them now, by worklist id.
    QHash<qint32, NamedEntry> currentEntries;
    // For each attempt to store a sample, whether it would wait for another program's lock.
    QList<bool> waitedForLock;
    // For each commit that took samples, how many it took.
    QList<qsizetype> commits;
    QList<TestStatusCall> statuses;
    // Raised for every sample while set, and for every write of test statuses when it is a
    // passing cause; every test status is refused with statusRefusal.
    std::optional<ComError> refusal;
    std::optional<ComError> statusRefusal;
    // How many times statuses were written; for each try, whether it would wait for a lock.
    qint32 statusWrites = 0;
    QList<bool> statusesWaitedForLock;
    // Raised only for the samples of these worklist entries.
    QSet<qint32> refusedEntries;
    // Given back with each stored sample (an adjustment's new kit status, what the instrument
    // reported otherwise than the entry holds it).
    std::optional<KitStatusRecord> kitStatus;
    QString adjustedTest;
    qint32 adjustedKitLot = 0;
    QList<EntryDifference> differences;
    QList<KitLotLeftOut> kitLotsLeftOut;
    // Called as a sample is stored, before it returns.
    std::function<void()> whileStoring;

private:
    StoredSample store(const FinishedSample &sample);
    QList<RefusedStatusChange> recordStatuses(const QList<TestStatusChange> &changes);
};

// The worklist as the simulator reads it: the entries given, in their order, less those whose
// tests the store has seen start (as the real plan leaves out the started ones). A fresh start
// forgets the starts of the entries the store has no sample of.
class FakeRunPlan final : public RunPlan
{
public:
    explicit FakeRunPlan(std::shared_ptr<FakeSampleStore> store = nullptr)
        : m_store(std::move(store))
    {}

    QList<PlannedSample> EntriesToRun(qint32 nMax) override;
    std::optional<PlannedSample> EntryToRun(qint32 lWorklistID) override;
    QList<NamedEntry> RestartStarted() override;
    QDate LaboratoryDay() override { return laboratoryDay; }
    QList<RegistryKitLot> KitRegistry() override;

    QList<PlannedSample> entries;
    // The registry given; without one, the kit lots the entries' tests are planned with,
    // registered, adjusted as planned, dated nothing.
    std::optional<QList<RegistryKitLot>> kitRegistry;
    // None: the simulator dates its message file from the day it opens.
    QDate laboratoryDay;
    QList<qint32> askedFor;
    std::optional<ComError> failure;

private:
    QSet<qint32> started() const;

    std::shared_ptr<FakeSampleStore> m_store;
};

// Entries to plan: a patient with tests on the given range, a control level, an adjustor, a
// verifier; each test with slope 1000 and intercept 500.
namespace PlannedEntries {
// The kit lots every planned test holds registered and adjusted, with one curve: the n-th test
// of an entry is planned with lot FirstKitLot + n, and LoadedReagents' n-th position holds a
// pack of that lot.
inline constexpr qint32 FirstKitLot = 80;
inline constexpr qint32 RegisteredKitLots = 4;
PlannedTest Test(const QString &name, qint32 kitLot);
PlannedSample Patient(qint32 worklistID, qint16 cup, const QStringList &tests);
PlannedSample Control(qint32 worklistID, qint16 cup, const QString &test);
PlannedSample Adjustor(qint32 worklistID, qint16 cup, const QString &test);
PlannedSample Verifier(qint32 worklistID, qint16 cup, const QString &test);
// Reagent positions 1, 2, ... holding these tests, their tests not counted, each in colour
// 0x100 + its position and of kit lot FirstKitLot - 1 + its position.
ReagentUse LoadedReagents(const QStringList &tests);
} // namespace PlannedEntries
