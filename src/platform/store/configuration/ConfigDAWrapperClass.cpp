/*
 * Maps recordset numbers to recordset objects and forwards the configuration data calls to them.
 * Open builds a recordset from the RecordsetKinds table and keeps it in the shared collection that
 * Recordsets hands out. The cursor, find and filter methods reach an open recordset by its number
 * and cast it to the kind they need; a wrong number or kind raises a StoreError. BeginTrans,
 * CommitTrans and RollbackTrans keep at most one Transaction at a time, and a rollback rereads
 * every open recordset.
 */
#include "platform/store/configuration/ConfigDAWrapperClass.h"

#include "platform/store/RecordsetCollection.h"
#include "platform/store/StoreError.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/configuration/ConfigRecordset.h"
#include "platform/store/configuration/ConfigRows.h"

namespace {

// The table getter is a template argument, so each row kind becomes a plain function with the
// signature RecordsetKind::open expects.
template <typename Record, const RowTable<Record> &(*Table)()>
std::shared_ptr<Recordset> MakeRows(const std::shared_ptr<Database> &database)
{
    return std::make_shared<RowRecordset<Record>>(database, Table());
}

std::shared_ptr<Recordset> MakeConfig(const std::shared_ptr<Database> &database)
{
    return std::make_shared<ConfigRecordset>(database);
}

// The recordsets this wrapper can open; a new recordset is one more line.
struct RecordsetKind
{
    qint32 number;
    std::shared_ptr<Recordset> (*open)(const std::shared_ptr<Database> &database);
};

// Open searches these entries in order; a number listed nowhere here raises UnknownRecordset.
const RecordsetKind RecordsetKinds[] = {
    {ConfigRecordsetNumber, &MakeConfig},
    {EntryLabelRecordsetNumber, &MakeRows<EntryLabelRow, &ConfigRows::EntryLabels>},
    {TestRecordsetNumber, &MakeRows<TestRow, &ConfigRows::Tests>},
    {TestRangeRecordsetNumber, &MakeRows<TestRangeRow, &ConfigRows::TestRanges>},
    {RatioDefRecordsetNumber, &MakeRows<RatioDefRow, &ConfigRows::RatioDefs>},
    {RatioTestRecordsetNumber, &MakeRows<RatioTestRow, &ConfigRows::RatioTests>},
};

} // namespace

ConfigDAWrapperClass::ConfigDAWrapperClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_recordsets(std::make_shared<RecordsetCollection>())
{}

void ConfigDAWrapperClass::Open(qint32 lRecordset)
{
    // Opening an open recordset reads it again, so the record objects bound to it stay bound.
    if (Recordset *open = m_recordsets->find(lRecordset)) {
        open->requery();
        return;
    }
    for (const RecordsetKind &kind : RecordsetKinds) {
        if (kind.number == lRecordset) {
            // The collection keeps the new recordset, so a second Open of this number takes the
            // requery path above instead of building another.
            m_recordsets->add(lRecordset, kind.open(m_database));
            return;
        }
    }
    StoreError::Raise(
        StoreError::UnknownRecordset,
        QStringLiteral("The configuration data has no recordset %1.").arg(lRecordset));
}

std::shared_ptr<ConfigRecordsets> ConfigDAWrapperClass::Recordsets()
{
    return m_recordsets;
}

// Requery and Update need the recordset already open; otherwise openRecordset raises NotOpen.
void ConfigDAWrapperClass::Requery(qint32 lRecordset)
{
    openRecordset(lRecordset).requery();
}

void ConfigDAWrapperClass::Update(qint32 lRecordset)
{
    openRecordset(lRecordset).update();
}

// Drops any open transaction without committing it, then closes every recordset in the collection.
void ConfigDAWrapperClass::Close()
{
    m_transaction.reset();
    m_recordsets->closeAll();
}

// The cursor methods accept only an open recordset that is a RowCursor; any other kind raises
// UnknownRecordset.
void ConfigDAWrapperClass::MoveFirst(qint32 lRecordset)
{
    rows(lRecordset).moveFirst();
}

void ConfigDAWrapperClass::MoveNext(qint32 lRecordset)
{
    rows(lRecordset).moveNext();
}

bool ConfigDAWrapperClass::Eof(qint32 lRecordset)
{
    return rows(lRecordset).eof();
}

void ConfigDAWrapperClass::AddNew(qint32 lRecordset)
{
    rows(lRecordset).addNew();
}

void ConfigDAWrapperClass::Delete(qint32 lRecordset)
{
    rows(lRecordset).remove();
}

// Needs the test recordset open as TestRow rows; if that number holds another kind,
// UnknownRecordset is raised before any search.
bool ConfigDAWrapperClass::FindTest(qint32 lTestID)
{
    return rowsOf<TestRow>(TestRecordsetNumber).find([lTestID](const TestRow &row) {
        return row.id == lTestID;
    });
}

// Names are compared with QString equality, so case and spacing must match exactly.
bool ConfigDAWrapperClass::FindTestByName(const QString &sTestName)
{
    return rowsOf<TestRow>(TestRecordsetNumber).find([&sTestName](const TestRow &row) {
        return row.name == sTestName;
    });
}

// The filter is set before requery so that the reread already uses the test's id.
void ConfigDAWrapperClass::RequeryTestRanges(qint32 lTestID)
{
    auto &ranges = rowsOf<TestRangeRow>(TestRangeRecordsetNumber);
    ranges.setFilter(TestRangesTable::TestsId, lTestID);
    ranges.requery();
}

// Returns false when the filtered reread leaves the cursor at its end, as when no ratio definition
// is visible.
bool ConfigDAWrapperClass::RequeryVisibleRatioDefs()
{
    auto &definitions = rowsOf<RatioDefRow>(RatioDefRecordsetNumber);
    definitions.setFilter(RatioDefConfigTable::Visible, 1);
    definitions.requery();
    return !definitions.eof();
}

bool ConfigDAWrapperClass::RequeryRatioDef(qint32 lRatioDefID)
{
    auto &definitions = rowsOf<RatioDefRow>(RatioDefRecordsetNumber);
    definitions.setFilter(RatioDefConfigTable::Id, lRatioDefID);
    definitions.requery();
    return !definitions.eof();
}

// Filters the candidate tests by the ratio definition's id and rereads; unlike the ratio
// definition filters, it returns nothing.
void ConfigDAWrapperClass::RequeryRatioTests(qint32 lRatioDefID)
{
    auto &candidates = rowsOf<RatioTestRow>(RatioTestRecordsetNumber);
    candidates.setFilter(RatioTestsTable::RatioDefConfigId, lRatioDefID);
    candidates.requery();
}

// A second BeginTrans raises Failed instead of nesting or replacing the open transaction.
void ConfigDAWrapperClass::BeginTrans()
{
    if (m_transaction)
        StoreError::Raise(StoreError::Failed,
                          QStringLiteral("A save of the configuration data is already open."));
    m_transaction.emplace(*m_database);
}

// Clearing the optional after commit lets the next BeginTrans open a new one.
void ConfigDAWrapperClass::CommitTrans()
{
    if (!m_transaction)
        StoreError::Raise(StoreError::Failed,
                          QStringLiteral("No save of the configuration data is open."));
    m_transaction->commit();
    m_transaction.reset();
}

// Works with or without an open transaction: it drops it, then rereads every recordset so their
// rows match the database again.
void ConfigDAWrapperClass::RollbackTrans()
{
    m_transaction.reset();
    m_recordsets->requeryAll();
}

Recordset &ConfigDAWrapperClass::openRecordset(qint32 lRecordset) const
{
    Recordset *recordset = m_recordsets->find(lRecordset);
    if (!recordset)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("Recordset %1 is not open.").arg(lRecordset));
    return *recordset;
}

// dynamic_cast yields null for a recordset that is not a RowCursor, and that becomes
// UnknownRecordset.
RowCursor &ConfigDAWrapperClass::rows(qint32 lRecordset) const
{
    auto *cursor = dynamic_cast<RowCursor *>(&openRecordset(lRecordset));
    if (!cursor)
        StoreError::Raise(
            StoreError::UnknownRecordset,
            QStringLiteral("Recordset %1 has no rows to step through.").arg(lRecordset));
    return *cursor;
}

// Checks the exact row type as well, so FindTest cannot search the ranges recordset even though
// both step through rows.
template <typename Record>
RowRecordset<Record> &ConfigDAWrapperClass::rowsOf(qint32 lRecordset) const
{
    auto *recordset = dynamic_cast<RowRecordset<Record> *>(&openRecordset(lRecordset));
    if (!recordset)
        StoreError::Raise(StoreError::UnknownRecordset,
                          QStringLiteral("Recordset %1 is of another kind.").arg(lRecordset));
    return *recordset;
}
