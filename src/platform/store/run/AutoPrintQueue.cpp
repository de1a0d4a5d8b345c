/*
 * Reads the automatic printing settings from the Config row with key 1. Lists the unprinted
 * samples of each kind that has a report chosen, and gives their results and QC runs.
 * takesMarksNow tests whether the store takes a write without waiting for a lock, and markPrinted
 * sets a sample's printed flag. Samples come back in the order of their keys and their latest
 * result time. Once marked, a sample no longer appears in waiting().
 */
#include "platform/store/run/AutoPrintQueue.h"

#include "components/ComError.h"
#include "components/StoreErrors.h"
#include "components/WorklistData.h"
#include "platform/store/LockWait.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoredTime.h"
#include "platform/store/Transaction.h"

namespace {

constexpr qint32 ShortPatientReport = 3;
constexpr qint32 LongPatientReport = 4;

// `chosen` points at the settings flag that turns the report on. A kind may appear more than once:
// Control has reports 6 and 14.
struct KindReport
{
    qint32 kind;
    qint32 report;
    bool AutoPrintSettings::*chosen;
};
constexpr KindReport KindReports[] = {
    {WorklistKind::Patient, ShortPatientReport, &AutoPrintSettings::patients},
    {WorklistKind::Control, 6, &AutoPrintSettings::controls},
    {WorklistKind::Control, 14, &AutoPrintSettings::qc},
    {WorklistKind::Adjustor, 2, &AutoPrintSettings::adjustors},
    {WorklistKind::Verifier, 8, &AutoPrintSettings::verifiers},
};

// The most samples stored since a time read of a kind.
constexpr qint32 SinceMost = 1000;

constexpr qint32 Kinds[] = {WorklistKind::Patient, WorklistKind::Control, WorklistKind::Adjustor,
                            WorklistKind::Verifier};

} // namespace

// Patient with patients set and longFormat gives {4}. Control with controls and qc both set gives
// {6, 14}, in table order. No chosen flag gives an empty list, and waiting() then skips the kind.
QList<qint32> AutoPrintReports(qint32 kind, const AutoPrintSettings &settings)
{
    QList<qint32> reports;
    for (const KindReport &entry : KindReports)
        if (entry.kind == kind && settings.*entry.chosen)
            reports.append(entry.report == ShortPatientReport && settings.longFormat
                               ? LongPatientReport
                               : entry.report);
    return reports;
}

AutoPrintQueue::AutoPrintQueue(const Database &database) : m_database(database) {}

AutoPrintSettings AutoPrintQueue::settings()
{
    // With no Config row, every flag stays at its default. longFormat holds only when the report
    // format is exactly 1.
    SqlQuery query(m_database,
                   QStringLiteral("SELECT Config_AutoPrintPatients, Config_AutoPrintControls,"
                                  " Config_AutoPrintAdjustors, Config_AutoPrintVerifiers,"
                                  " Config_AutoPrintQC, Config_MaxPrintInterval,"
                                  " Config_ReportFormat"
                                  " FROM Config WHERE Config_ID = 1"));
    query.exec();
    AutoPrintSettings settings;
    if (query.next()) {
        settings.patients = query.value<bool>(0);
        settings.controls = query.value<bool>(1);
        settings.adjustors = query.value<bool>(2);
        settings.verifiers = query.value<bool>(3);
        settings.qc = query.value<bool>(4);
        settings.intervalMinutes = query.value<qint32>(5);
        settings.longFormat = query.value<qint32>(6) == 1;
    }
    return settings;
}

// Stored is the latest creation time among the sample's results. The inner join leaves out samples
// that have no results.
QList<WaitingSample> AutoPrintQueue::waiting(const AutoPrintSettings &settings,
                                             const QDateTime &since, qint32 most)
{
    // Both in the order of the unprinted samples' index, which stops at the limit: keys grow as
    // samples are stored, so the newest are walked back from its end until one was stored before
    // `since`. That walk reads no more than a run brings; its limit only bounds a clock set back.
    const QString statement =
        QStringLiteral("SELECT Samples_ID, Samples_Kind, MAX(Res_TimeCreated)"
                       " FROM Samples JOIN Results ON Res_SamplesID = Samples_ID"
                       " WHERE Samples_AutoPrinted = 0 AND Samples_Kind = :kind"
                       " GROUP BY Samples_ID ORDER BY Samples_ID %1 LIMIT :most");
    SqlQuery first(m_database, statement.arg(QLatin1String("ASC")));
    SqlQuery newest(m_database, statement.arg(QLatin1String("DESC")));
    QList<WaitingSample> waiting;
    // Each read appends to the same list.
    const auto read = [&](SqlQuery &query, qint32 kind, qint32 limit, const QDateTime &stopBefore) {
        query.bind(QStringLiteral(":kind"), kind).bind(QStringLiteral(":most"), limit).exec();
        while (query.next()) {
            const WaitingSample sample{query.value<qint32>(0), query.value<qint32>(1),
                                       ReadStoredTime(query.value<QString>(2))};
            // QDateTime orders a null time before every valid one, so the ascending read stops
            // only at its limit.
            if (sample.stored < stopBefore)
                break;
            waiting.append(sample);
        }
        query.finish();
    };
    for (const qint32 kind : Kinds) {
        if (AutoPrintReports(kind, settings).isEmpty())
            continue;
        // The oldest `most` samples of the kind, and then its newest ones back to `since`. A
        // sample can come from both reads; AutoPrintPlan::order keeps each key once.
        read(first, kind, most, QDateTime());
        read(newest, kind, SinceMost, since);
    }
    return waiting;
}

QList<WaitingResult> AutoPrintQueue::results(qint32 sampleKey)
{
    // The label is the patient accession, else the verifier accession, else the control name, else
    // empty. The last column carries the extra text only for a result with no value.
    SqlQuery query(m_database,
                   QStringLiteral("SELECT Res_ID, Samples_CupNum,"
                                  " COALESCE(PS_AccNum, VS_AccNum, CLS_ControlName, ''),"
                                  " Tests_Name, Res_ResultTime,"
                                  " CASE WHEN Res_Value IS NULL THEN Res_ExtraText ELSE '' END"
                                  " FROM Results JOIN Samples ON Samples_ID = Res_SamplesID"
                                  " JOIN Tests ON Tests_ID = Res_TestsID"
                                  " LEFT JOIN PatientSamples ON PS_SamplesID = Samples_ID"
                                  " LEFT JOIN VerifierSamples ON VS_SamplesID = Samples_ID"
                                  " LEFT JOIN ControlSamples ON CLS_SamplesID = Samples_ID"
                                  " WHERE Res_SamplesID = :sample ORDER BY Res_ID"));
    query.bind(QStringLiteral(":sample"), sampleKey).exec();
    QList<WaitingResult> results;
    while (query.next())
        results.append({query.value<qint32>(0), query.value<qint32>(1), query.value<QString>(2),
                        query.value<QString>(3), ReadStoredTime(query.value<QString>(4)),
                        query.value<QString>(5)});
    return results;
}

QList<qint32> AutoPrintQueue::qcRuns(qint32 sampleKey)
{
    SqlQuery query(m_database,
                   QStringLiteral("SELECT QCRun_ID FROM QCRuns"
                                  " WHERE QCRun_SamplesID = :sample ORDER BY QCRun_ID"));
    // Runs are returned in key order.
    query.bind(QStringLiteral(":sample"), sampleKey).exec();
    QList<qint32> runs;
    while (query.next())
        runs.append(query.value<qint32>(0));
    return runs;
}

bool AutoPrintQueue::takesMarksNow()
{
    // Success gives true. An error that StoreError::IsPassing accepts gives false. Any other error
    // is rethrown to the caller.
    try {
        const NoLockWait atOnce(m_database);
        // Rolled back: it only asks for the lock.
        const Transaction probe(m_database);
        return true;
    } catch (const ComError &error) {
        if (StoreError::IsPassing(error.number()))
            return false;
        throw;
    }
}

void AutoPrintQueue::markPrinted(qint32 sampleKey)
{
    // Runs under NoLockWait as well. An error from the update reaches the caller, and the sample
    // then stays among the waiting ones.
    const NoLockWait atOnce(m_database);
    SqlQuery(m_database, QStringLiteral("UPDATE Samples SET Samples_AutoPrinted = 1"
                                        " WHERE Samples_ID = :sample"))
        .bind(QStringLiteral(":sample"), sampleKey)
        .exec();
}
