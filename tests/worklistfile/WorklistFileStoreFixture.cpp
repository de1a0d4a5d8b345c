/*
 * Builds the fixture's objects on the store's database and reads its state back for the tests.
 * Catalogue keys come through the record objects' choice lists, the worklist comes entry by entry
 * through the four record objects, and counts and kinds come straight from the Worklist table by
 * SQL. Reading the worklist walks each record object's cursor to its end, so a position a test set
 * on one is lost after worklist().
 */
#include "WorklistFileStoreFixture.h"

#include "components/ComponentRegistry.h"
#include "platform/store/SqlQuery.h"
#include "worklist/WorklistFileExport.h"

#include <QFile>

void WorklistFileStoreFixture::SetUp()
{
    // The store comes first, so the database exists before any factory makes an object on it.
    StoreFixture::SetUp();
    const std::shared_ptr<CollabFactory> factory = New<CollabFactory>();
    m_patients = factory->GetPatWLCollab();
    m_controls = factory->GetCtlWLCollab();
    m_adjustors = factory->GetAdjWLCollab();
    m_verifiers = factory->GetVerWLCollab();
    m_adjData = New<AdjData>();
    m_ctlData = New<CtlData>();
    m_import = New<WorklistImport>();
    m_export = New<WorklistExport>();
}

// Collects lot keys name by name, in the order the control record object lists them; empty when
// the catalogue holds no controls.
QList<qint32> WorklistFileStoreFixture::controlLots()
{
    QList<qint32> lots;
    for (const QString &name : m_controls->ControlNames())
        for (const WorklistChoice &lot : m_controls->ControlLots(name))
            lots.append(lot.Key);
    return lots;
}

// Walks test, then kit lot, then level, keeping each level's AdjustorsID.
QList<qint32> WorklistFileStoreFixture::adjustorDefinitions()
{
    QList<qint32> definitions;
    for (const WorklistChoice &test : m_adjustors->AdjustorTests())
        for (const WorklistChoice &kitLot : m_adjustors->KitLots(test.Key))
            for (const AdjustorLevelChoice &level : m_adjustors->AdjustorLevels(kitLot.Key))
                definitions.append(level.AdjustorsID);
    return definitions;
}

void WorklistFileStoreFixture::setControlLotActive(qint32 controlsId, bool active)
{
    // Writes the flag straight into the Controls table, bypassing the record objects, so a lot can
    // be made inactive for a load to skip.
    SqlQuery(database(), QStringLiteral("UPDATE Controls SET Controls_Active = :active"
                                        " WHERE Controls_ID = :id"))
        .bind(QStringLiteral(":active"), active)
        .bind(QStringLiteral(":id"), controlsId)
        .exec();
}

namespace {

// Copies each getter into the line in the order its aggregate takes the fields; Sex is narrowed to
// qint16.
PatWLLine LineOf(PatWLCollab &entry)
{
    return {entry.SampleCupNum(),  entry.ManDilFact(), entry.AccNum(),      entry.LastName(),
            entry.FirstName(),     entry.Identifier(), qint16(entry.Sex()), entry.Birthdate(),
            entry.PhysicianName(), entry.Comments()};
}

CtlWLLine LineOf(CtlWLCollab &entry)
{
    return {entry.SampleCupNum(), entry.ManDilFact(), entry.ControlLevel(), entry.ControlsID()};
}

AdjWLLine LineOf(AdjWLCollab &entry)
{
    return {entry.SampleCupNum(), entry.AdjustorsID()};
}

VerWLLine LineOf(VerWLCollab &entry)
{
    return {entry.SampleCupNum(),     entry.ManDilFact(),    entry.AccNum(),
            entry.VerifierLotNum(),   entry.VerifierLevel(), entry.VerifierLowRange(),
            entry.VerifierHighRange()};
}

template <typename Collab, typename Line> void ReadKind(Collab &collab, QList<Line> &lines)
{
    // Fetch re-reads first, so entries added by the import or by SQL are seen; the walk ends with
    // the cursor at Eof.
    collab.Fetch();
    for (collab.MoveFirst(); !collab.Eof(); collab.MoveNext())
        lines.append(LineOf(collab));
}

} // namespace

WorklistLines WorklistFileStoreFixture::worklist()
{
    WorklistLines lines;
    ReadKind(*m_patients, lines.Patients);
    ReadKind(*m_controls, lines.Controls);
    ReadKind(*m_adjustors, lines.Adjustors);
    ReadKind(*m_verifiers, lines.Verifiers);
    return lines;
}

void WorklistFileStoreFixture::save(const QString &path)
{
    WorklistFileExport(*m_export, *m_patients, *m_controls, *m_adjustors, *m_verifiers)
        .save(path, m_formatter);
}

QList<qint32> WorklistFileStoreFixture::kindsInOrderAdded() const
{
    // Sorted by Worklist_ID, which the tests take as the order the entries were added.
    SqlQuery query(database(), QStringLiteral("SELECT Worklist_Kind FROM Worklist"
                                              " ORDER BY Worklist_ID"));
    query.exec();
    QList<qint32> kinds;
    while (query.next())
        kinds.append(query.value<qint32>(0));
    return kinds;
}

qint64 WorklistFileStoreFixture::entryCount() const
{
    SqlQuery count(database(), QStringLiteral("SELECT COUNT(*) FROM Worklist"));
    count.exec();
    count.next();
    const qint64 rows = count.value<qint64>(0);
    count.finish();
    return rows;
}

WorklistLines WorklistFileStoreFixture::validLines()
{
    // value(0) gives 0 when the catalogue has no lot or definition, and SampleLines then gets 0 as
    // that key.
    return SampleLines(controlLots().value(0), adjustorDefinitions().value(0));
}

void WorklistFileStoreFixture::writeFile(const QString &path, const QByteArray &bytes) const
{
    QFile file(path);
    // A failed open ends only this helper, not the calling test; WriteOnly truncates, so each
    // input replaces the last, and the bytes reach the file when it closes at scope end.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
