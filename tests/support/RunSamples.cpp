/*
 * Builds test data on the current database. AddEntry drives the record objects the collaborator
 * factory hands out through AddNew, fill and Update, and each Add function fills one kind of
 * worklist entry. The catalogue lookups share KeyOf, which binds one value and reads the first
 * column. Result and Sample assemble finished data with fixed times, so runs repeat exactly.
 * Sample reads the entry's cup and names back from the worklist tables, and OpenAsCurrent prepares
 * a helper process's database.
 */
#include "RunSamples.h"

#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"

#include <cstdio>

namespace RunSamples {

namespace {

template <typename Collab, typename Fill>
qint32 AddEntry(std::shared_ptr<Collab> entries, Fill fill)
{
    // The order matters: a new row, then its fields, then Update; the key is read only after
    // Update.
    entries->AddNew();
    fill(*entries);
    entries->Update();
    return entries->PrimaryKey();
}

// The first column of the first row the statement finds for the value; 0 when none.
qint32 KeyOf(const Database &database, const QString &statement, const QString &value)
{
    SqlQuery query(database, statement);
    query.bind(QStringLiteral(":value"), value).exec();
    // The value is read only when a row came back; otherwise the key stays 0.
    const qint32 key = query.next() ? query.value<qint32>(0) : 0;
    query.finish();
    return key;
}

} // namespace

qint32 AddPatient(qint16 cup, const PatientDetails &patient)
{
    return AddEntry(New<CollabFactory>()->GetPatWLCollab(), [&](PatWLCollab &entry) {
        entry.SetSampleCupNum(cup);
        // Every patient entry gets 1 here; PatientDetails has no field for it.
        entry.SetManDilFact(1);
        entry.SetAccNum(patient.accession);
        entry.SetLastName(patient.lastName);
        entry.SetFirstName(patient.firstName);
        entry.SetIdentifier(patient.identifier);
        entry.SetSex(patient.sex);
        // A default QDate is invalid, so a patient given no birthdate leaves the field unset.
        if (patient.birthdate.isValid())
            entry.SetBirthdate(patient.birthdate);
        entry.SetPhysicianName(patient.physician);
        entry.SetComments(patient.comments);
    });
}

qint32 AddPatient(qint16 cup, const QString &accession)
{
    PatientDetails patient;
    patient.accession = accession;
    // These are the same names FinishedTshLine sends.
    patient.lastName = QStringLiteral("Miller");
    patient.firstName = QStringLiteral("Ann");
    return AddPatient(cup, patient);
}

qint32 AddControl(qint16 cup, qint32 controlsId, quint8 level)
{
    return AddEntry(New<CollabFactory>()->GetCtlWLCollab(), [&](CtlWLCollab &entry) {
        entry.SetSampleCupNum(cup);
        entry.SetControlsID(controlsId);
        entry.SetControlLevel(level);
    });
}

qint32 AddAdjustor(qint16 cup, qint32 adjustorsId)
{
    return AddEntry(New<CollabFactory>()->GetAdjWLCollab(), [&](AdjWLCollab &entry) {
        entry.SetSampleCupNum(cup);
        entry.SetAdjustorsID(adjustorsId);
    });
}

qint32 AddVerifier(qint16 cup, const QString &accession, const QString &lot, quint8 level,
                   double low, double high)
{
    return AddEntry(New<CollabFactory>()->GetVerWLCollab(), [&](VerWLCollab &entry) {
        entry.SetSampleCupNum(cup);
        entry.SetAccNum(accession);
        entry.SetVerifierLotNum(lot);
        entry.SetVerifierLevel(level);
        entry.SetVerifierLowRange(low);
        entry.SetVerifierHighRange(high);
    });
}

qint32 TestId(const Database &database, const QString &test)
{
    return KeyOf(database, QStringLiteral("SELECT Tests_ID FROM Tests WHERE Tests_Name = :value"),
                 test);
}

qint32 ControlsId(const Database &database, const QString &controlName)
{
    // MIN picks the lowest ID when several controls share the name.
    return KeyOf(database,
                 QStringLiteral("SELECT MIN(Controls_ID) FROM Controls"
                                " WHERE Controls_Name = :value"),
                 controlName);
}

qint32 AdjustorsId(const Database &database, const QString &test, qint32 level)
{
    return KeyOf(database,
                 QStringLiteral("SELECT Adjustors_ID FROM Adjustors"
                                " JOIN KitLots ON KitLots_ID = Adjustors_KitLotsID"
                                " JOIN Tests ON Tests_ID = KitLots_TestsID"
                                " WHERE Tests_Name || '/' || Adjustors_Level = :value"
                                " ORDER BY Adjustors_ID LIMIT 1"),
                 QStringLiteral("%1/%2").arg(test).arg(level));
}

qint32 KitLotOf(const Database &database, const QString &test)
{
    // The highest KitLots_ID counts as newest. The lot number is returned, not the row's ID.
    return KeyOf(database,
                 QStringLiteral("SELECT KitLots_LotNumber FROM KitLots"
                                " JOIN Tests ON Tests_ID = KitLots_TestsID"
                                " WHERE Tests_Name = :value"
                                " ORDER BY KitLots_ID DESC LIMIT 1"),
                 test);
}

FinishedResult Result(const Database &database, const QString &test, double value, qint32 status)
{
    FinishedResult result;
    result.TestName = test;
    result.Status = status;
    result.Value = value;
    // A value of 2 gives 1500.
    result.CPS = 1000 + value * 250;
    result.KitLot = KitLotOf(database, test);
    result.ResultTime = QDateTime(QDate(2026, 3, 4), QTime(10, 15, 30), Qt::UTC);
    result.Decimals = 2;
    return result;
}

FinishedSample Sample(qint32 kind, qint32 worklistId, const QList<FinishedResult> &results)
{
    FinishedSample sample;
    // Entry 12 gives sample 5012.
    sample.SampleID = 5000 + worklistId;
    sample.Kind = kind;
    sample.WorklistID = worklistId;
    sample.TimeRead = QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC);
    sample.Results = results;
    // The instrument reports the cup it sampled and what it was told of the entry.
    SqlQuery entry(*CurrentDatabase(),
                   QStringLiteral("SELECT Worklist_SampleCupNum, COALESCE(PatWL_AccNum,"
                                  " VerWL_AccNum, ''), COALESCE(PatWL_LastName, ''),"
                                  " COALESCE(PatWL_FirstName, '') FROM Worklist"
                                  " LEFT JOIN PatWL ON PatWL_WorklistID = Worklist_ID"
                                  " LEFT JOIN VerWL ON VerWL_WorklistID = Worklist_ID"
                                  " WHERE Worklist_ID = :id"));
    entry.bind(QStringLiteral(":id"), worklistId).exec();
    // No row leaves the cup and names at their defaults.
    if (entry.next()) {
        sample.Cup = static_cast<qint16>(entry.value<qint32>(0));
        sample.Accession = entry.value<QString>(1);
        sample.LastName = entry.value<QString>(2);
        sample.FirstName = entry.value<QString>(3);
    }
    entry.finish();
    return sample;
}

QString FinishedTshLine(qint32 sampleID, qint32 entry, qint16 cup, const QString &accession,
                        const QString &read, qint32 kitLot)
{
    // The many-argument arg fills %1 to %6 in one pass, so a "%" inside the accession or read text
    // is not substituted again.
    return QStringLiteral("FINISHED %1 KIND=1 ENTRY=%2 CUP=%3 READ=%4 ACC=%5 LAST=Miller FIRST=Ann"
                          " T1=TSH S1=20 V1=2.35 CPS1=2845 KIT1=%6 AT1=2026-12-14T10:14:00"
                          " DEC1=2 RESULTS=1")
        .arg(QString::number(sampleID), QString::number(entry), QString::number(cup), read,
             accession, QString::number(kitLot));
}

std::shared_ptr<Database> OpenAsCurrent(const QString &path)
{
    OpenResult opened = Database::open(path);
    // Prints the open error to stderr and returns null, leaving the current database as it was.
    if (!opened.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.message));
        return nullptr;
    }
    // The database is made current before the store components are registered.
    SetCurrentDatabase(opened.database);
    RegisterStoreComponents();
    return opened.database;
}

} // namespace RunSamples
