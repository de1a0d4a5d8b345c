/*
 * Validates a finished sample before any of it is stored, then gathers what the worklist and
 * catalogue hold for it. check() first runs the pure value checks (finite numbers, inclusive
 * ranges, valid times, storable ended statuses), so a malformed sample fails before any query
 * runs. It then finds the worklist entry by its key through RunLookup and requires the entry's
 * kind to match. Next it maps each result's test to a test id and kit lot id, and reads the kind's
 * own details into a CheckedSample through statements prepared once in the constructor. Failures
 * raise at once, and nothing is written here.
 */
#include "platform/store/run/FinishedSampleCheck.h"

#include "components/InstrumentRun.h"
#include "components/WorklistData.h"
#include "platform/store/StoreError.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/QCEntryTables.h"
#include "platform/store/worklist/PatWLTable.h"
#include "platform/store/worklist/VerWLTable.h"

#include <QSet>
#include <cmath>

namespace {

// The top of a byte, which is where statuses are kept, so any status from Pending up to 255 is
// storable.
constexpr qint32 LastStatus = 255;
constexpr qint32 MaxDecimals = 6;
// Control and verifier levels are accepted from 0 up to this, inclusive.
constexpr qint32 LastLevel = 255;

// std::isfinite rejects both NaN and the infinities.
void RequireFinite(const QString &what, double value)
{
    if (!std::isfinite(value))
        RaiseInvalidRunValue(what, QStringLiteral("%1 is not a number").arg(value));
}

// Both bounds are inclusive: a dilution of 999 passes, while 1000 raises "1000 is outside 1 to
// 999".
void RequireRange(const QString &what, qint32 value, qint32 first, qint32 last)
{
    if (value < first || value > last)
        RaiseInvalidRunValue(
            what, QStringLiteral("%1 is outside %2 to %3").arg(value).arg(first).arg(last));
}

void RequireTime(const QString &what, const QDateTime &time)
{
    if (!time.isValid())
        RaiseInvalidRunValue(what, QStringLiteral("no valid date and time"));
}

// Checks one result's fields in a fixed order, so the message names the first field that fails.
void CheckResultValues(const FinishedResult &result)
{
    const QString test = QStringLiteral("The result of test \"%1\"").arg(result.TestName);
    // The status must be both in the storable byte range and one that RunStatus counts as ended.
    if (!IsStorableStatus(result.Status) || !RunStatus::HasEnded(result.Status))
        RaiseInvalidRunValue(
            test, QStringLiteral("status %1 is not that of an ended test").arg(result.Status));
    // Only results at or above Finished carry a measured value; one that ended in an error has
    // none, so its Value is not checked.
    if (result.Status >= RunStatus::Finished)
        RequireFinite(test + QStringLiteral(" (value)"), result.Value);
    RequireFinite(test + QStringLiteral(" (CPS)"), result.CPS);
    for (const double replicate : result.Replicates)
        RequireFinite(test + QStringLiteral(" (replicate CPS)"), replicate);
    RequireRange(test + QStringLiteral(" (dilution)"), result.Dilution, 1, 999);
    RequireRange(test + QStringLiteral(" (decimals)"), result.Decimals, 0, MaxDecimals);
    RequireFinite(test + QStringLiteral(" (range factor)"), result.RangeFactor);
    // This runs after the finite check, because a NaN compares false with <= 0 and would slip past
    // this test alone.
    if (result.RangeFactor <= 0)
        RaiseInvalidRunValue(
            test, QStringLiteral("range factor %1 is not above 0").arg(result.RangeFactor));
    RequireTime(test + QStringLiteral(" (result time)"), result.ResultTime);
}

// Sample-level fields are checked before any result, so a bad kind or cup is reported ahead of a
// bad result.
void CheckSampleValues(const FinishedSample &sample)
{
    const QString what = QStringLiteral("Sample %1").arg(sample.SampleID);
    // This relies on the numeric order of the WorklistKind codes: any code from Patient through
    // Verifier passes.
    RequireRange(what + QStringLiteral(" (kind)"), sample.Kind, WorklistKind::Patient,
                 WorklistKind::Verifier);
    RequireRange(what + QStringLiteral(" (cup)"), sample.Cup, 0, LastSampleCup);
    RequireTime(what + QStringLiteral(" (time read)"), sample.TimeRead);
    // A sample with no results is refused even though every field above is valid.
    if (sample.Results.isEmpty())
        RaiseInvalidRunValue(what, QStringLiteral("it has no results"));
    if (sample.Kind == WorklistKind::Control)
        RequireRange(what + QStringLiteral(" (control level)"), sample.ControlLevel, 0, LastLevel);
    if (sample.Kind == WorklistKind::Verifier) {
        RequireRange(what + QStringLiteral(" (verifier level)"), sample.VerifierLevel, 0,
                     LastLevel);
        RequireFinite(what + QStringLiteral(" (verifier low range)"), sample.VerifierLow);
        RequireFinite(what + QStringLiteral(" (verifier high range)"), sample.VerifierHigh);
    }
    for (const FinishedResult &result : sample.Results)
        CheckResultValues(result);
}

// Differences are compared as text, so the cup is turned into a number string on both sides before
// the call.
void NoteDifference(QList<EntryDifference> &differences, const QString &field,
                    const QString &instrument, const QString &worklist)
{
    if (instrument != worklist)
        differences.append({field, instrument, worklist});
}

// Reads the one row the query finds for the key; false when there is none.
template <typename Read> bool ReadRow(SqlQuery &query, qint32 key, Read read)
{
    // finish() releases the prepared statement so the next call can bind a new key; the callback
    // sees only the first row.
    query.bind(QStringLiteral(":id"), key).exec();
    const bool found = query.next();
    if (found)
        read(query);
    query.finish();
    return found;
}

} // namespace

bool IsStorableStatus(qint32 status)
{
    return status >= RunStatus::Pending && status <= LastStatus;
}

// Each statement is prepared once and rebound by :id for every sample this object checks. The
// adjustor query joins through kit lots to tests to reach the test name and kit lot number.
FinishedSampleCheck::FinishedSampleCheck(const Database &database)
    : m_lookup(database),
      m_patient(database,
                QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 WHERE %10 = :id")
                    .arg(PatWLTable::AccNum, PatWLTable::LastName, PatWLTable::FirstName,
                         PatWLTable::Identifier, PatWLTable::Sex, PatWLTable::Birthdate,
                         PatWLTable::PhysicianName, PatWLTable::Comments, PatWLTable::Name)
                    .arg(PatWLTable::WorklistId)),
      m_verifier(database,
                 QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = :id")
                     .arg(VerWLTable::AccNum, VerWLTable::VerifierLotNum, VerWLTable::VerifierLevel,
                          VerWLTable::VerifierLowRange, VerWLTable::VerifierHighRange,
                          VerWLTable::Name, VerWLTable::WorklistId)),
      m_control(database,
                QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = :id")
                    .arg(ControlsTable::ControlName, ControlsTable::Lot, ControlLotColumns::Source,
                         ControlLotColumns::Expiration, ControlsTable::Name, ControlsTable::Id)),
      m_adjustor(database,
                 QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 JOIN %6 ON %7 = %8"
                                " JOIN %9 ON %10 = %11 WHERE %12 = :id")
                     .arg(TestsTable::TestName, KitLotsTable::LotNumber, AdjustorsTable::Lot,
                          AdjustorsTable::Level, AdjustorsTable::Name, KitLotsTable::Name,
                          KitLotsTable::Id, AdjustorsTable::KitLotsId, TestsTable::Name)
                     .arg(TestsTable::Id, KitLotsTable::TestsId, AdjustorsTable::Id))
{}

CheckedSample FinishedSampleCheck::check(const FinishedSample &sample)
{
    CheckSampleValues(sample);
    // The entry is looked up by WorklistID alone; a kind that differs from the sample's raises
    // UnknownEntry.
    const RunLookup::Entry entry = m_lookup.entry(sample.WorklistID);
    if (entry.kind != sample.Kind)
        StoreError::Raise(InstrumentRunError::UnknownEntry,
                          QStringLiteral("Worklist entry %1 is of kind %2, not of kind %3.")
                              .arg(sample.WorklistID)
                              .arg(entry.kind)
                              .arg(sample.Kind));

    // The entry is found by its key: one numbered or moved while the instrument had it (a cup
    // given after an entry without one was loaded) is still the entry the instrument ran, and is
    // stored on the cup the worklist holds now.
    CheckedSample checked;
    // The sample takes the entry's current cup, and the instrument's cup is only noted as a
    // difference.
    checked.cup = entry.cup;
    NoteDifference(checked.differences, QStringLiteral("cup"), QString::number(sample.Cup),
                   QString::number(entry.cup));
    // Duplicates are found by test id, so two result names that resolve to the same test also
    // raise.
    QSet<qint32> tests;
    for (const FinishedResult &result : sample.Results) {
        const qint32 testId = m_lookup.testId(result.TestName);
        if (tests.contains(testId))
            StoreError::Raise(InstrumentRunError::UnknownTest,
                              QStringLiteral("Sample %1 holds test \"%2\" twice.")
                                  .arg(sample.SampleID)
                                  .arg(result.TestName));
        tests.insert(testId);
        // Each result's kit lot id is looked up with its status, and is kept in the same order as
        // sample.Results.
        checked.results.append(
            {testId, m_lookup.kitLotId(testId, result.TestName, result.KitLot, result.Status)});
        // When the stored kit lot differs from the one reported, the reported lot is recorded as
        // left out.
        if (RunStatus::StoredKitLot(result.KitLot, result.Status) != result.KitLot)
            checked.kitLotsLeftOut.append({result.TestName, result.Status, result.KitLot});
    }

    // Only patients and verifiers compare accession and names; controls and adjustors read
    // catalogue rows and note no differences.
    switch (sample.Kind) {
    case WorklistKind::Patient:
        readPatient(sample.WorklistID, checked);
        NoteDifference(checked.differences, QStringLiteral("accession"), sample.Accession,
                       checked.accession);
        NoteDifference(checked.differences, QStringLiteral("last name"), sample.LastName,
                       checked.lastName);
        NoteDifference(checked.differences, QStringLiteral("first name"), sample.FirstName,
                       checked.firstName);
        break;
    case WorklistKind::Control:
        readControl(sample.ControlsID, checked);
        break;
    case WorklistKind::Adjustor:
        readAdjustor(sample.AdjustorsID, checked);
        break;
    // Any kind other than the three named cases lands here; CheckSampleValues has already confined
    // Kind to the range Patient to Verifier.
    default:
        readVerifier(sample.WorklistID, checked);
        NoteDifference(checked.differences, QStringLiteral("accession"), sample.Accession,
                       checked.accession);
        break;
    }
    return checked;
}

void FinishedSampleCheck::readPatient(qint32 worklistId, CheckedSample &checked)
{
    // The entry's patient row is there: the entry was found of the patient kind.
    ReadRow(m_patient, worklistId, [&](const SqlQuery &row) {
        checked.accession = row.value<QString>(0);
        checked.lastName = row.value<QString>(1);
        checked.firstName = row.value<QString>(2);
        checked.identifier = row.value<QString>(3);
        checked.sex = row.value<qint32>(4);
        checked.birthdate = row.value<QString>(5);
        checked.physicianName = row.value<QString>(6);
        checked.comments = row.value<QString>(7);
    });
}

void FinishedSampleCheck::readVerifier(qint32 worklistId, CheckedSample &checked)
{
    // The entry's verifier row is there: the entry was found of the verifier kind.
    ReadRow(m_verifier, worklistId, [&](const SqlQuery &row) {
        checked.accession = row.value<QString>(0);
        checked.verifierLot = row.value<QString>(1);
        checked.verifierLevel = row.value<qint32>(2);
        checked.verifierLow = row.value<double>(3);
        checked.verifierHigh = row.value<double>(4);
    });
}

void FinishedSampleCheck::readControl(qint32 controlsId, CheckedSample &checked)
{
    // Controls are read by ControlsID from the catalogue, so a lot missing there raises instead of
    // leaving empty fields.
    const bool found = ReadRow(m_control, controlsId, [&](const SqlQuery &row) {
        checked.controlName = row.value<QString>(0);
        checked.controlLot = row.value<QString>(1);
        checked.controlSource = row.value<QString>(2);
        checked.controlExpiration = row.value<QString>(3);
    });
    if (!found)
        RaiseInvalidRunValue(
            QStringLiteral("The control sample"),
            QStringLiteral("control lot %1 is not in the catalogue").arg(controlsId));
}

void FinishedSampleCheck::readAdjustor(qint32 adjustorsId, CheckedSample &checked)
{
    // The adjustor is looked up by AdjustorsID; a missing row raises in the same way as a missing
    // control.
    const bool found = ReadRow(m_adjustor, adjustorsId, [&](const SqlQuery &row) {
        checked.adjustorTest = row.value<QString>(0);
        checked.adjustorKitLot = row.value<qint32>(1);
        checked.adjustorLot = row.value<qint32>(2);
        checked.adjustorLevel = row.value<qint32>(3);
    });
    if (!found)
        RaiseInvalidRunValue(
            QStringLiteral("The adjustor sample"),
            QStringLiteral("adjustor %1 is not in the catalogue").arg(adjustorsId));
}
