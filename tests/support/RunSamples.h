#pragma once

#include "components/InstrumentRun.h"

#include <QString>
#include <memory>

class Database;

// Worklist entries made as the entry screen makes them (through the registered record objects
// on the current database), and finished samples for them as the instrument reports them.
namespace RunSamples {

struct PatientDetails
{
    QString accession;
    QString lastName;
    QString firstName;
    QString identifier;
    qint32 sex = 0;
    QDate birthdate;
    QString physician;
    QString comments;
};

qint32 AddPatient(qint16 cup, const PatientDetails &patient);
qint32 AddPatient(qint16 cup, const QString &accession);
qint32 AddControl(qint16 cup, qint32 controlsId, quint8 level);
qint32 AddAdjustor(qint16 cup, qint32 adjustorsId);
qint32 AddVerifier(qint16 cup, const QString &accession, const QString &lot, quint8 level,
                   double low, double high);

// Keys of the seeded catalogue.
qint32 TestId(const Database &database, const QString &test);
qint32 ControlsId(const Database &database, const QString &controlName);
qint32 AdjustorsId(const Database &database, const QString &test, qint32 level);
// The newest kit lot number of the test.
qint32 KitLotOf(const Database &database, const QString &test);

// A finished result of the test on its newest kit lot.
FinishedResult Result(const Database &database, const QString &test, double value,
                      qint32 status = RunStatus::Finished);
// A sample of the entry's kind with the given results, as the instrument reports it: from the
// entry's cup (0 for an entry not on the worklist of the current database), with its accession
// and names.
FinishedSample Sample(qint32 kind, qint32 worklistId, const QList<FinishedResult> &results);

// The line the instrument sends on the serial line for a patient sample read at `read` (ISO date
// and time) with one TSH result, 2.35 on the kit lot.
QString FinishedTshLine(qint32 sampleID, qint32 entry, qint16 cup, const QString &accession,
                        const QString &read, qint32 kitLot);

// For a helper program of the tests: the database file it was given, open as the current one
// with the store's components registered; nothing, once it has said why on the error output,
// when the file does not open.
std::shared_ptr<Database> OpenAsCurrent(const QString &path);

} // namespace RunSamples
