/*
 * Provides the worklist fixture's helpers. Setup prepares the store and then makes the
 * record-object factory. Catalogue keys are collected through the record objects in their listing
 * order, and direct SQL writes play the instrument starting entries. A row counter and KeysOf,
 * which steps a record object from its first entry to EOF, complete the set.
 */
#include "WorklistFixture.h"

#include "components/ComponentRegistry.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"

void WorklistFixture::SetUp()
{
    // The factory is made only after the base setup has prepared the database; tests that reopen
    // the database call renewFactory again for the same reason.
    StoreFixture::SetUp();
    renewFactory();
}

void WorklistFixture::renewFactory()
{
    m_factory = New<CollabFactory>();
}

// Keys are collected in ControlNames order, then each name's lots, so lots hidden from those
// choices (such as inactive ones) are not included.
QList<qint32> WorklistFixture::controlLots()
{
    const std::shared_ptr<CtlWLCollab> controls = m_factory->GetCtlWLCollab();
    QList<qint32> lots;
    for (const QString &name : controls->ControlNames())
        for (const WorklistChoice &lot : controls->ControlLots(name))
            lots.append(lot.Key);
    return lots;
}

// Keys are ordered by test, then kit lot, then level (low before high); for the seeded catalogue
// that gives two keys per test.
QList<qint32> WorklistFixture::adjustorDefinitions()
{
    const std::shared_ptr<AdjWLCollab> adjustors = m_factory->GetAdjWLCollab();
    QList<qint32> definitions;
    for (const WorklistChoice &test : adjustors->AdjustorTests())
        for (const WorklistChoice &kitLot : adjustors->KitLots(test.Key))
            for (const AdjustorLevelChoice &level : adjustors->AdjustorLevels(kitLot.Key))
                definitions.append(level.AdjustorsID);
    return definitions;
}

void WorklistFixture::setSampleStatus(qint32 primaryKey, qint32 status)
{
    // Writes the table directly, bypassing the record objects.
    SqlQuery(database(), QStringLiteral("UPDATE Worklist SET Worklist_SampleStatus = :status"
                                        " WHERE Worklist_ID = :id"))
        .bind(QStringLiteral(":status"), status)
        .bind(QStringLiteral(":id"), primaryKey)
        .exec();
}

void WorklistFixture::addStartedTests(qint32 primaryKey, const QList<TestKitInfoItem> &tests)
{
    // One prepared insert is re-bound and run once per test; an empty list inserts nothing.
    SqlQuery insert(database(),
                    QStringLiteral("INSERT INTO WorklistTests (WorklistTests_WorklistID,"
                                   " WorklistTests_TestCode, WorklistTests_KitLot,"
                                   " WorklistTests_Status) VALUES (:id, :code, :kitLot, :status)"));
    for (const TestKitInfoItem &test : tests)
        insert.bind(QStringLiteral(":id"), primaryKey)
            .bind(QStringLiteral(":code"), test.TestCode)
            .bind(QStringLiteral(":kitLot"), test.KitLot)
            .bind(QStringLiteral(":status"), test.Status)
            .exec();
}

qint64 WorklistFixture::rowCount(const QString &table) const
{
    SqlQuery count(database(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    count.exec();
    // COUNT(*) always yields exactly one row. finish() then releases the query before the caller
    // runs other statements.
    count.next();
    const qint64 rows = count.value<qint64>(0);
    count.finish();
    return rows;
}

QList<qint32> KeysOf(WorklistCollab &collab)
{
    QList<qint32> keys;
    // Starts with MoveFirst, so the caller must have fetched first; the result is empty when Eof
    // is already set.
    for (collab.MoveFirst(); !collab.Eof(); collab.MoveNext())
        keys.append(collab.PrimaryKey());
    return keys;
}
