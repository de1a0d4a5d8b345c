/*
 * Defines the four sample kinds that tests index, and the fixture's storing helpers. Each kind's
 * maker adds a worklist entry of that kind and builds a finished sample with one result of the
 * given test. It copies onto the sample the entry fields the store records. The store helpers put
 * the cup on both the entry and the sample, then hand the sample to the SampleStore created in
 * SetUp. CupsFromHere and At give tests a compact listing of cups and fixed read times.
 */
#include "ReviewFixture.h"

#include "components/ComponentRegistry.h"
#include "platform/store/SqlQuery.h"

#include <QStringList>

using namespace RunSamples;

namespace {

// The entry and the sample carry the same accession, and the sample also gets the names.
FinishedSample Patient(const Database &database, const QString &test)
{
    const qint32 entry = AddPatient(0, QStringLiteral("ACC"));
    FinishedSample sample =
        Sample(WorklistKind::Patient, entry, {RunSamples::Result(database, test, 2.0)});
    sample.Accession = QStringLiteral("ACC");
    sample.LastName = QStringLiteral("Miller");
    sample.FirstName = QStringLiteral("Ann");
    return sample;
}

FinishedSample Control(const Database &database, const QString &test)
{
    // Uses the seeded THYROID controls at level 2, set alike on the entry and the sample.
    const qint32 controls = ControlsId(database, QStringLiteral("THYROID"));
    FinishedSample sample = Sample(WorklistKind::Control, AddControl(0, controls, 2),
                                   {RunSamples::Result(database, test, 2.0)});
    sample.ControlsID = controls;
    sample.ControlLevel = 2;
    return sample;
}

FinishedSample Adjustor(const Database &database, const QString &test)
{
    // The adjustor set is looked up for the test at level 2.
    const qint32 adjustors = AdjustorsId(database, test, 2);
    FinishedSample sample = Sample(WorklistKind::Adjustor, AddAdjustor(0, adjustors),
                                   {RunSamples::Result(database, test, 2.0)});
    sample.AdjustorsID = adjustors;
    // The field tests expect the store to leave out the 1100 replicate, giving a mean of (1000 +
    // 900) / 2 = 950.
    sample.Results[0].Replicates = {1100, 1000, 900};
    return sample;
}

FinishedSample Verifier(const Database &database, const QString &test)
{
    // The verifier's accession, lot, level and limits are set alike on the entry and the sample;
    // the search and field tests read them back.
    FinishedSample sample =
        Sample(WorklistKind::Verifier,
               AddVerifier(0, QStringLiteral("VER-1"), QStringLiteral("VL7"), 'A', 1.5, 9.5),
               {RunSamples::Result(database, test, 2.0)});
    sample.Accession = QStringLiteral("VER-1");
    sample.VerifierLot = QStringLiteral("VL7");
    sample.VerifierLevel = 'A';
    sample.VerifierLow = 1.5;
    sample.VerifierHigh = 9.5;
    return sample;
}

} // namespace

// Tests use this order by index: 0 patient, 1 control, 2 adjustor, 3 verifier. collab returns each
// kind's record object as the common sample interface.
const StoredKind StoredKinds[4] = {
    {"Patient", WorklistKind::Patient, Patient,
     [](CollabFactory &factory) {
         return factory.GetPatSampleCollab();
     }},
    {"Control", WorklistKind::Control, Control,
     [](CollabFactory &factory) {
         return factory.GetCtlSampleCollab();
     }},
    {"Adjustor", WorklistKind::Adjustor, Adjustor,
     [](CollabFactory &factory) {
         return factory.GetAdjSampleCollab();
     }},
    {"Verifier", WorklistKind::Verifier, Verifier,
     [](CollabFactory &factory) {
         return factory.GetVerSampleCollab();
     }},
};

void ReviewFixture::SetUp()
{
    // The base setup runs first, so the store and factory are created on the prepared database.
    StoreFixture::SetUp();
    m_store = New<SampleStore>();
    m_factory = New<CollabFactory>();
}

// The sample is taken by value, so setting its cup and time leaves the caller's copy untouched.
qint32 ReviewFixture::store(FinishedSample sample, qint16 cup, const QDateTime &timeRead)
{
    // The instrument read the sample from the cup its entry stands on.
    SqlQuery(database(), QStringLiteral("UPDATE Worklist SET Worklist_SampleCupNum = :cup"
                                        " WHERE Worklist_ID = :id"))
        .bind(QStringLiteral(":cup"), qint32(cup))
        .bind(QStringLiteral(":id"), sample.WorklistID)
        .exec();
    // The sample's cup matches the one written to its entry, so a listing by cup agrees with
    // either.
    sample.Cup = cup;
    sample.TimeRead = timeRead;
    // Only the sample key is returned; the result keys are dropped.
    return storeWithResults(sample).SampleKey;
}

qint32 ReviewFixture::store(const StoredKind &kind, qint16 cup, const QDateTime &timeRead,
                            const QString &test)
{
    return store(kind.make(database(), test), cup, timeRead);
}

StoredSample ReviewFixture::storeWithResults(FinishedSample sample)
{
    return m_store->StoreFinishedSample(sample);
}

void ReviewFixture::exec(const QString &statement)
{
    SqlQuery(database(), statement).exec();
}

QString CupsFromHere(SampleCollab &samples)
{
    QStringList cups;
    // Starts at the current row rather than MoveFirst, so after a search it lists only the
    // selection. It returns an empty string when already at Eof.
    for (bool more = !samples.Eof(); more; more = samples.MoveNext())
        cups << QString::number(samples.SampleCupNum());
    return cups.join(QLatin1Char(','));
}

QDateTime At(int hour, int minute, int second, int msec)
{
    // A fixed day in UTC, so stored times compare exactly whatever the local time zone.
    return QDateTime(QDate(2026, 3, 4), QTime(hour, minute, second, msec), Qt::UTC);
}
