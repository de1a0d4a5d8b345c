/*
 * Two in-memory doubles of an instrument run, and builders of entries for them. FakeSampleStore
 * passes every sample write through store(), which raises the configured refusal or hands back a
 * StoredSample built from the store's settings. It also records each test status it accepts in
 * statuses. FakeRunPlan reads those statuses: the worklist ids in them are the started entries
 * that EntriesToRun and EntryToRun leave out. RestartStarted deletes the statuses of entries
 * without a stored sample so they run again. The PlannedEntries builders give an entry's n-th test
 * kit lot FirstKitLot + n.
 */
#include "FakeRunComponents.h"

#include "components/StoreErrors.h"
#include "components/WorklistData.h"

#include <QStringList>
#include <algorithm>

// The lock flag is noted before store() can throw, so a refused sample adds to waitedForLock but
// not to commits.
StoredSample FakeSampleStore::StoreFinishedSample(const FinishedSample &sample)
{
    waitedForLock.append(true);
    const StoredSample stored = store(sample);
    commits.append(1);
    return stored;
}

StoredSample FakeSampleStore::StoreFinishedSampleWithoutWaiting(const FinishedSample &sample)
{
    waitedForLock.append(false);
    const StoredSample stored = store(sample);
    commits.append(1);
    return stored;
}

// All of them or none, as one transaction.
QList<StoredSample>
FakeSampleStore::StoreFinishedSamplesWithoutWaiting(const QList<FinishedSample> &batch)
{
    waitedForLock.append(false);
    // The count before the batch lets a refusal undo the batch. With 3 samples held and a batch of
    // three whose third is refused, samples grows to 5 and is cut back to 3. Nothing goes into
    // commits and the error reaches the caller.
    const qsizetype before = samples.size();
    QList<StoredSample> stored;
    try {
        for (const FinishedSample &sample : batch)
            stored.append(store(sample));
    } catch (const ComError &) {
        samples.resize(before);
        throw;
    }
    // One commit for the whole batch, so an empty batch records a commit of 0.
    commits.append(batch.size());
    return stored;
}

// The checks run in order: the general refusal, then the refused entries, then the whileStoring
// hook. The hook runs before the sample is appended, so it sees samples without this one.
StoredSample FakeSampleStore::store(const FinishedSample &sample)
{
    if (refusal)
        throw *refusal;
    if (refusedEntries.contains(sample.WorklistID))
        throw ComError(
            InstrumentRunError::UnknownEntry, QStringLiteral("SampleStore"),
            QStringLiteral("Worklist entry %1 is not on the worklist.").arg(sample.WorklistID));
    if (whileStoring)
        whileStoring();
    samples.append(sample);
    StoredSample stored;
    // Keys come from the count after the append. The third sample, with two results, gets key 3
    // and result keys 300 and 301. A batch that was undone frees its keys for the next samples.
    stored.SampleKey = static_cast<qint32>(samples.size());
    for (qsizetype i = 0; i < sample.Results.size(); ++i)
        stored.ResultKeys.append(static_cast<qint32>(100 * samples.size() + i));
    // Every stored sample reports that it left the worklist and carries the store's current
    // settings, whatever the sample held.
    stored.EntryLeftWorklist = true;
    stored.KitStatus = kitStatus;
    stored.AdjustedTest = adjustedTest;
    stored.AdjustedKitLot = adjustedKitLot;
    stored.Differences = differences;
    stored.KitLotsLeftOut = kitLotsLeftOut;
    stored.Cup = sample.Cup;
    stored.Accession = sample.Accession;
    stored.LastName = sample.LastName;
    stored.FirstName = sample.FirstName;
    return stored;
}

bool FakeSampleStore::HoldsSample(const FinishedSample &sample)
{
    return std::any_of(samples.cbegin(), samples.cend(), [&](const FinishedSample &stored) {
        return stored.SampleID == sample.SampleID && stored.WorklistID == sample.WorklistID;
    });
}

std::optional<NamedEntry> FakeSampleStore::CurrentEntry(qint32 lWorklistID)
{
    // Gives nothing for a worklist id that currentEntries does not hold.
    const auto found = currentEntries.constFind(lWorklistID);
    return found == currentEntries.cend() ? std::nullopt : std::optional(*found);
}

QList<RefusedStatusChange>
FakeSampleStore::RecordTestStatuses(const QList<TestStatusChange> &changes)
{
    // The attempt is noted even when recordStatuses then throws; statusWrites is not counted then.
    statusesWaitedForLock.append(true);
    return recordStatuses(changes);
}

QList<RefusedStatusChange>
FakeSampleStore::RecordTestStatusesWithoutWaiting(const QList<TestStatusChange> &changes)
{
    statusesWaitedForLock.append(false);
    return recordStatuses(changes);
}

QList<RefusedStatusChange> FakeSampleStore::recordStatuses(const QList<TestStatusChange> &changes)
{
    // A lock or a full disk refuses every write, as in the real store.
    if (refusal && StoreError::IsPassing(refusal->number()))
        throw *refusal;
    // Counted only after the refusal check passes. With statusRefusal set, three changes come back
    // refused at indexes 0, 1 and 2 and none is added to statuses.
    ++statusWrites;
    QList<RefusedStatusChange> refused;
    for (qsizetype index = 0; index < changes.size(); ++index) {
        const TestStatusChange &change = changes.at(index);
        if (statusRefusal)
            refused.append({index, *statusRefusal});
        else
            statuses.append({change.WorklistID, change.TestName, change.KitLot, change.Status});
    }
    return refused;
}

// Every worklist id with a recorded status counts as started. Without a store the set is empty, so
// no entry is ever left out.
QSet<qint32> FakeRunPlan::started() const
{
    QSet<qint32> started;
    if (m_store) {
        for (const FakeSampleStore::TestStatusCall &call : m_store->statuses)
            started.insert(call.worklistID);
    }
    return started;
}

QList<PlannedSample> FakeRunPlan::EntriesToRun(qint32 nMax)
{
    // The request is noted before any failure is thrown.
    askedFor.append(nMax);
    if (failure)
        throw *failure;
    const QSet<qint32> notPending = started();
    QList<PlannedSample> planned;
    for (const PlannedSample &entry : entries) {
        // Keeps the entries' order and stops adding at nMax, so an nMax of 0 or below gives an
        // empty list.
        if (planned.size() < nMax && !notPending.contains(entry.WorklistID))
            planned.append(entry);
    }
    return planned;
}

std::optional<PlannedSample> FakeRunPlan::EntryToRun(qint32 lWorklistID)
{
    if (failure)
        throw *failure;
    // Gives the first entry with the id, or nothing when the id is absent or already started.
    for (const PlannedSample &entry : std::as_const(entries)) {
        if (entry.WorklistID == lWorklistID && !started().contains(lWorklistID))
            return entry;
    }
    return std::nullopt;
}

QList<NamedEntry> FakeRunPlan::RestartStarted()
{
    if (failure)
        throw *failure;
    // The failure is checked first, so it is thrown even without a store.
    if (!m_store)
        return {};
    QSet<qint32> finished;
    for (const FinishedSample &sample : m_store->samples)
        finished.insert(sample.WorklistID);
    QList<qint32> restartedIDs;
    // Deletes the statuses of entries with no stored sample and collects each such id once.
    // Statuses of finished entries stay, so those entries are still left out.
    m_store->statuses.removeIf([&](const FakeSampleStore::TestStatusCall &call) {
        if (finished.contains(call.worklistID))
            return false;
        if (!restartedIDs.contains(call.worklistID))
            restartedIDs.append(call.worklistID);
        return true;
    });
    // Ascending worklist id, whatever order the statuses were recorded in.
    std::sort(restartedIDs.begin(), restartedIDs.end());
    QList<NamedEntry> restarted;
    for (const qint32 id : restartedIDs) {
        // An id that no planned entry holds comes back with kind 0, cup 0 and no name. When
        // several entries share the id, the last one wins.
        NamedEntry entry{id, 0, 0, {}};
        for (const PlannedSample &planned : std::as_const(entries)) {
            if (planned.WorklistID != id)
                continue;
            entry.Kind = planned.Kind;
            entry.Cup = planned.Cup;
            // An adjustor is named by its first test, and by an empty name when it has no tests,
            // since value(0) then gives a default test.
            entry.Name = planned.Kind == WorklistKind::Control    ? planned.ControlName
                         : planned.Kind == WorklistKind::Adjustor ? planned.Tests.value(0).TestName
                                                                  : planned.Accession;
        }
        restarted.append(entry);
    }
    return restarted;
}

QList<RegistryKitLot> FakeRunPlan::KitRegistry()
{
    if (failure)
        throw *failure;
    // A given registry is returned as it is. Otherwise there is one row per kit lot of every test
    // of every entry, so entries sharing a test repeat its rows.
    if (kitRegistry)
        return *kitRegistry;
    QList<RegistryKitLot> registry;
    for (const PlannedSample &entry : std::as_const(entries)) {
        for (const PlannedTest &test : entry.Tests) {
            for (const PlannedKitLot &lot : test.KitLots) {
                KitLotStanding standing;
                standing.Registered = true;
                // Only lots planned as adjusted get a LastAdjustment; every row is registered.
                if (lot.Adjusted)
                    standing.LastAdjustment = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
                registry.append({test.TestName, lot.KitLot, standing});
            }
        }
    }
    return registry;
}

namespace PlannedEntries {

PlannedTest Test(const QString &name, qint32 kitLot)
{
    PlannedTest test;
    test.TestName = name;
    // Derived from the lot: lot 81 gives TestID 1 and KitID 4781.
    test.TestID = kitLot % 100;
    test.KitID = 4700 + kitLot;
    test.KitLot = kitLot;
    test.Decimals = 2;
    test.RangeLow = 0.4;
    test.RangeHigh = 4.2;
    test.Mean = 5.0;
    test.SD = 0.25;
    test.TargetCPS = 20000;
    test.Slope = 1000;
    test.Intercept = 500;
    // Every test carries the same four lots, 80 to 83, each built from 4700 + lot, the lot itself
    // and the test's slope and intercept, whatever lot the test itself has.
    for (qint32 lot = FirstKitLot; lot < FirstKitLot + RegisteredKitLots; ++lot)
        test.KitLots.append({4700 + lot, lot, 0, 0, test.Slope, test.Intercept, true});
    return test;
}

namespace {

PlannedSample Entry(qint32 kind, qint32 worklistID, qint16 cup, const QStringList &tests)
{
    PlannedSample sample;
    sample.Kind = kind;
    sample.WorklistID = worklistID;
    sample.Cup = cup;
    for (const QString &name : tests)
        sample.Tests.append(Test(name, FirstKitLot + static_cast<qint32>(sample.Tests.size())));
    return sample;
}

} // namespace

PlannedSample Patient(qint32 worklistID, qint16 cup, const QStringList &tests)
{
    PlannedSample sample = Entry(1, worklistID, cup, tests);
    // The accession is "A" followed by the id, so entry 7 gets "A7".
    sample.Accession = QStringLiteral("A%1").arg(worklistID);
    sample.LastName = QStringLiteral("van Dyke");
    sample.FirstName = QStringLiteral("Ann");
    return sample;
}

PlannedSample Control(qint32 worklistID, qint16 cup, const QString &test)
{
    // A control holds a single test.
    PlannedSample sample = Entry(2, worklistID, cup, {test});
    sample.ControlsID = 4;
    sample.ControlLevel = 2;
    return sample;
}

PlannedSample Adjustor(qint32 worklistID, qint16 cup, const QString &test)
{
    PlannedSample sample = Entry(3, worklistID, cup, {test});
    sample.AdjustorsID = 9;
    return sample;
}

PlannedSample Verifier(qint32 worklistID, qint16 cup, const QString &test)
{
    PlannedSample sample = Entry(4, worklistID, cup, {test});
    // The accession is "V" followed by the id, so entry 12 gets "V12".
    sample.Accession = QStringLiteral("V%1").arg(worklistID);
    sample.VerifierLot = QStringLiteral("VL1");
    sample.VerifierLevel = 1;
    sample.VerifierLow = 2.0;
    sample.VerifierHigh = 3.0;
    return sample;
}

ReagentUse LoadedReagents(const QStringList &tests)
{
    ReagentUse reagents;
    // Position and test number are both index + 1, and the colour and lot grow with the index. The
    // second test, "FT4", is sent as position 2 with colour 258 (0x102, written in decimal) and
    // lot 81. An empty list sends nothing.
    for (qsizetype index = 0; index < tests.size(); ++index)
        reagents.Sent(QStringLiteral("REAGENT %1 TEST=%1 NAME=%2 COLOR=%3 LOT1=0/1/1/%4")
                          .arg(index + 1)
                          .arg(tests[index])
                          .arg(0x101 + index)
                          .arg(FirstKitLot + index));
    return reagents;
}

} // namespace PlannedEntries
