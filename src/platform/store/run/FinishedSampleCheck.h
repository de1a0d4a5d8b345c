#pragma once

#include "components/InstrumentRun.h"
#include "platform/store/run/RunLookup.h"

#include <QList>
#include <QString>

class Database;

// What the catalogue and the worklist add to a finished sample before it is stored.
struct CheckedSample
{
    struct Result
    {
        qint32 testId = 0;
        qint32 kitLotId = 0; // 0: none (a test no pack gave)
    };
    QList<Result> results; // in the order of FinishedSample::Results

    // The cup the entry is on now, which the sample is stored with.
    qint16 cup = 0;

    // Patient and verifier: what the operator entered, as the entry holds it now; the
    // instrument's line may carry an older accession or names.
    QString accession;
    // Patient.
    QString lastName;
    QString firstName;
    QString identifier;
    qint32 sex = 0;
    QString birthdate;
    QString physicianName;
    QString comments;
    // Control.
    QString controlName;
    QString controlLot;
    QString controlSource;
    QString controlExpiration; // ISO 8601 date, "" none
    // Adjustor.
    QString adjustorTest;
    qint32 adjustorKitLot = 0;
    qint32 adjustorLot = 0;
    qint32 adjustorLevel = 0;
    // Verifier.
    QString verifierLot;
    qint32 verifierLevel = 0;
    double verifierLow = 0;
    double verifierHigh = 0;

    // The cup, accession and names the instrument reported otherwise than the entry holds them.
    QList<EntryDifference> differences;
    // The kit lots it named for tests no pack measured, which are stored with none.
    QList<KitLotLeftOut> kitLotsLeftOut;
};

// Checks every value of a finished sample against the store's rules, the worklist and the
// catalogue before anything of it is written; the first value that cannot be stored raises its
// InstrumentRunError with a description naming it. A sample is its entry's by the entry's key: one
// whose entry is gone or of another kind is not the entry's, and what was measured is not that
// entry's sample; an entry given another cup after its cup was loaded is still the one it ran.
class FinishedSampleCheck
{
public:
    explicit FinishedSampleCheck(const Database &database);

    CheckedSample check(const FinishedSample &sample);

    RunLookup &lookup() { return m_lookup; }

private:
    void readPatient(qint32 worklistId, CheckedSample &checked);
    void readVerifier(qint32 worklistId, CheckedSample &checked);
    void readControl(qint32 controlsId, CheckedSample &checked);
    void readAdjustor(qint32 adjustorsId, CheckedSample &checked);

    RunLookup m_lookup;
    SqlQuery m_patient;
    SqlQuery m_verifier;
    SqlQuery m_control;
    SqlQuery m_adjustor;
};

// The statuses a result or a test may have in the store: RunStatus codes, kept in a byte.
bool IsStorableStatus(qint32 status);
