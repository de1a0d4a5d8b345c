#include "platform/store/worklist/WorklistListingClass.h"

#include "components/InstrumentRun.h"
#include "platform/store/Database.h"
#include "platform/store/RoomForEveryRow.h"
#include "platform/store/SqliteRows.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoredTime.h"
#include "platform/store/Transaction.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/worklist/AdjWLTable.h"
#include "platform/store/worklist/CtlWLTable.h"
#include "platform/store/worklist/PatWLTable.h"
#include "platform/store/worklist/VerWLTable.h"
#include "platform/store/worklist/WorklistTable.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace {

// The entries a reading covers: every one, or those of the keys given, which reach SQLite as one
// bound list.
class EntrySelection
{
public:
    EntrySelection() = default;
    explicit EntrySelection(const QList<qint32> &keys)
    {
        QStringList listed;
        listed.reserve(keys.size());
        for (const qint32 key : keys)
            listed.append(QString::number(key));
        m_keys = QLatin1Char('[') + listed.join(QLatin1Char(',')) + QLatin1Char(']');
    }

    // The condition on the column that holds an entry's key, "" for every entry.
    QString where(QLatin1String keyColumn) const
    {
        return m_keys.isEmpty()
                   ? QString()
                   : QStringLiteral(" WHERE %1 IN (SELECT value FROM json_each(:keys))")
                         .arg(keyColumn);
    }

    void bind(SqliteRows &rows) const
    {
        if (!m_keys.isEmpty())
            rows.bind(":keys", m_keys);
    }

private:
    QString m_keys;
};

// Where an entry's tests stand in the block.
struct TestsOfEntry
{
    qint32 entry;
    qint32 first;
    qint32 count;
};

// The names control and adjustor entries show, read once from the catalogue: a worklist of
// thousands of entries names a handful of control lots and adjustor definitions, which a join
// would look up again for each entry.
struct CatalogueNames
{
    struct Adjustor
    {
        qint32 testName;
        qint32 kitLot;
    };
    // By control lot: the name of its control material.
    QHash<qint32, qint32> controls;
    // By adjustor definition: its test and kit lot.
    QHash<qint32, Adjustor> adjustors;
};

// The control lot and the adjustor definition are found the way CtlData and AdjData find them.
CatalogueNames ReadCatalogueNames(const Database &database, WorklistListingBlock &block)
{
    CatalogueNames names;
    SqliteRows controls(
        database, QStringLiteral("SELECT %1, %2 FROM %3")
                      .arg(ControlsTable::Id, ControlsTable::ControlName, ControlsTable::Name));
    while (controls.next())
        names.controls.insert(controls.int32(0), block.addText(controls.utf8(1)));
    SqliteRows adjustors(
        database, QStringLiteral("SELECT %1, %2, %3 FROM %4 JOIN %5 ON %6 = %7 JOIN %8 ON %9 = %10")
                      .arg(AdjustorsTable::Id, TestsTable::TestName, KitLotsTable::LotNumber,
                           AdjustorsTable::Name, KitLotsTable::Name, KitLotsTable::Id,
                           AdjustorsTable::KitLotsId, TestsTable::Name, TestsTable::Id,
                           KitLotsTable::TestsId));
    while (adjustors.next())
        names.adjustors.insert(adjustors.int32(0),
                               {block.addText(adjustors.utf8(1)), adjustors.value<qint32>(2)});
    return names;
}

// What a kind's statement adds to the Worklist row: the kind's own columns, and how they land in
// the entry (read from column `first` on).
struct ListingKind
{
    WorklistKindNames names;
    QStringList columns;
    void (*read)(const SqliteRows &query, int first, const CatalogueNames &catalogue,
                 WorklistListingBlock &block, WorklistListingBlock::Entry &entry);
};

void ReadPatient(const SqliteRows &query, int first, const CatalogueNames &,
                 WorklistListingBlock &block, WorklistListingBlock::Entry &entry)
{
    entry.accNum = block.addText(query.utf8(first));
    entry.lastName = block.addText(query.utf8(first + 1));
    entry.firstName = block.addText(query.utf8(first + 2));
    entry.linkToSampleID = query.value<qint32>(first + 3);
}

// An entry whose catalogue row is gone is still listed, without the names.
void ReadControl(const SqliteRows &query, int first, const CatalogueNames &catalogue,
                 WorklistListingBlock &, WorklistListingBlock::Entry &entry)
{
    entry.catalogueName =
        catalogue.controls.value(query.int32(first), WorklistListingBlock::NoText);
}

void ReadAdjustor(const SqliteRows &query, int first, const CatalogueNames &catalogue,
                  WorklistListingBlock &, WorklistListingBlock::Entry &entry)
{
    const CatalogueNames::Adjustor adjustor =
        catalogue.adjustors.value(query.int32(first), {WorklistListingBlock::NoText, 0});
    entry.catalogueName = adjustor.testName;
    entry.adjustorKitLot = adjustor.kitLot;
}

void ReadVerifier(const SqliteRows &query, int first, const CatalogueNames &,
                  WorklistListingBlock &block, WorklistListingBlock::Entry &entry)
{
    entry.accNum = block.addText(query.utf8(first));
}

std::span<const ListingKind> Kinds()
{
    static const ListingKind kinds[] = {
        {PatWLTable::Table().names,
         {PatWLTable::AccNum, PatWLTable::LastName, PatWLTable::FirstName,
          PatWLTable::LinkToSampleID},
         &ReadPatient},
        {CtlWLTable::Table().names, {CtlWLTable::ControlsID}, &ReadControl},
        {AdjWLTable::Table().names, {AdjWLTable::AdjustorsID}, &ReadAdjustor},
        {VerWLTable::Table().names, {VerWLTable::AccNum}, &ReadVerifier},
    };
    return kinds;
}

// Every test row at once, so the entries need no statement each: the tests of an entry follow
// one another, in the order of their keys.
std::vector<TestsOfEntry> ReadTests(const Database &database, const EntrySelection &selection,
                                    WorklistListingBlock &block)
{
    using namespace WorklistTable;
    SqliteRows select(database, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5%6 ORDER BY %1, %7")
                                    .arg(TestsEntry, TestsCode, TestsKitLot, TestsStatus, Tests,
                                         selection.where(TestsEntry), TestsId));
    selection.bind(select);
    std::vector<TestsOfEntry> entries;
    while (select.next()) {
        const qint32 entry = select.int32(0);
        if (entries.empty() || entries.back().entry != entry)
            entries.push_back({entry, qint32(block.tests.size()), 0});
        ++entries.back().count;
        block.tests.push_back({block.addText(select.utf8(1)), block.addText(select.utf8(2)),
                               block.addText(select.utf8(3))});
    }
    return entries;
}

// Where each kind's entries stand in the block: from start[kind] to start[kind + 1].
using KindRegions = std::array<qint32, WorklistKind::Verifier + 2>;

// The entries of each kind, counted along the index of kinds.
KindRegions CountKinds(const Database &database, const EntrySelection &selection)
{
    using namespace WorklistTable;
    SqliteRows count(database, QStringLiteral("SELECT %1, COUNT(*) FROM %2%3 GROUP BY %1")
                                   .arg(Kind, Name, selection.where(Id)));
    selection.bind(count);
    KindRegions start{};
    while (count.next()) {
        const qint32 kind = count.int32(0);
        if (kind >= WorklistKind::Patient && kind <= WorklistKind::Verifier)
            start[size_t(kind) + 1] = qMax(count.int32(1), 0);
    }
    for (size_t kind = 1; kind < start.size(); ++kind)
        start[kind] += start[kind - 1];
    return start;
}

// A patient names its accession and both its names, a verifier its accession; a test names its
// code, kit lot and status. Controls and adjustors share the catalogue's names.
size_t EntryTextsAtMost(const KindRegions &regions, size_t tests)
{
    const auto count = [&regions](qint32 kind) {
        return size_t(regions[size_t(kind) + 1] - regions[size_t(kind)]);
    };
    return 3 * count(WorklistKind::Patient) + count(WorklistKind::Verifier) + 3 * tests;
}

// Every Worklist row, in one pass along the table in the order of its keys, each put straight
// into its kind's place in the block: the block is the only room the entries take, so the first
// reading of a process touches as little fresh memory as it can.
void ReadWorklistRows(const Database &database, const EntrySelection &selection,
                      const KindRegions &regions, decltype(WorklistListingBlock::entries) &entries)
{
    using namespace WorklistTable;
    SqliteRows select(database,
                      QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7%8 ORDER BY %1")
                          .arg(Id, Kind, SampleStatus, SampleCupNum, ManDilFact, TimeCreated, Name,
                               selection.where(Id)));
    selection.bind(select);
    StoredTimeReader createdAt;
    entries.resize(size_t(regions.back()));
    KindRegions next = regions;
    while (select.next()) {
        const qint32 kind = select.int32(1);
        // Counted in the same transaction: a kind's place is never overrun.
        if (kind < WorklistKind::Patient || kind > WorklistKind::Verifier ||
            next[size_t(kind)] == regions[size_t(kind) + 1])
            continue;
        WorklistListingBlock::Entry &entry = entries[size_t(next[size_t(kind)]++)];
        entry = {};
        entry.primaryKey = select.int32(0);
        entry.kind = quint8(kind);
        entry.sampleStatus = select.int32(2);
        entry.sampleCupNum = qint16(select.int32(3));
        entry.manDilFact = qint16(select.int32(4));
        const std::optional<qint64> created = createdAt(select.utf8(5));
        entry.createdValid = created.has_value();
        entry.created = created.value_or(0);
        entry.accNum = entry.lastName = entry.firstName = entry.catalogueName =
            WorklistListingBlock::NoText;
    }
    // The rows are made unzeroed: a place left unwritten would be listed as whatever the memory
    // held.
    for (size_t kind = WorklistKind::Patient; kind <= WorklistKind::Verifier; ++kind) {
        if (next[kind] != regions[kind + 1])
            StoreError::Raise(StoreError::Failed,
                              QStringLiteral("The worklist changed while it was counted."));
    }
}

// The kind's table is walked in the order of its keys beside the kind's entries, read in the
// same order: two passes along the tables rather than a look-up of the Worklist row of each
// entry. An entry whose row the kind's table lacks is marked, to be left out.
void ReadKind(const Database &database, const EntrySelection &selection, const ListingKind &kind,
              std::span<WorklistListingBlock::Entry> entries, std::span<char> listed,
              std::span<const TestsOfEntry> tests, const CatalogueNames &catalogue,
              WorklistListingBlock &block)
{
    const QString statement = QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %1")
                                  .arg(kind.names.key, kind.columns.join(QLatin1String(", ")),
                                       kind.names.table, selection.where(kind.names.key));
    SqliteRows select(database, statement);
    selection.bind(select);
    size_t row = 0;
    auto testsOf = tests.begin();
    while (select.next()) {
        const qint32 key = select.int32(0);
        while (row < entries.size() && entries[row].primaryKey < key)
            ++row;
        if (row == entries.size() || entries[row].primaryKey != key)
            continue;
        WorklistListingBlock::Entry &entry = entries[row];
        while (testsOf != tests.end() && testsOf->entry < key)
            ++testsOf;
        if (testsOf != tests.end() && testsOf->entry == key) {
            entry.firstTest = testsOf->first;
            entry.tests = testsOf->count;
        }
        kind.read(select, 1, catalogue, block, entry);
        listed[row] = 1;
    }
}

// Leaves out the entries not marked, keeping the order of the others.
void KeepListed(decltype(WorklistListingBlock::entries) &entries, std::span<const char> listed)
{
    size_t kept = 0;
    for (size_t row = 0; row < entries.size(); ++row) {
        if (listed[row])
            entries[kept++] = entries[row];
    }
    entries.resize(kept);
}

void Read(const Database &database, const EntrySelection &selection, WorklistListingBlock &block)
{
    const KindRegions regions = CountKinds(database, selection);
    const CatalogueNames catalogue = ReadCatalogueNames(database, block);
    block.reserveMoreTexts(EntryTextsAtMost(regions, block.tests.capacity()));
    ReadWorklistRows(database, selection, regions, block.entries);
    const std::vector<TestsOfEntry> tests = ReadTests(database, selection, block);
    std::vector<char> listed(block.entries.size());
    const std::span<WorklistListingBlock::Entry> entries(block.entries);
    for (const ListingKind &kind : Kinds()) {
        const qint32 start = regions[size_t(kind.names.kind)];
        const qint32 count = regions[size_t(kind.names.kind) + 1] - start;
        ReadKind(database, selection, kind, entries.subspan(size_t(start), size_t(count)),
                 std::span(listed).subspan(size_t(start), size_t(count)), tests, catalogue, block);
    }
    KeepListed(block.entries, listed);
}

} // namespace

WorklistListingClass::WorklistListingClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

std::shared_ptr<const WorklistListingBlock> WorklistListingClass::ReadListing()
{
    const std::shared_ptr<WorklistListingBlock> block = m_blocks.take();
    Transaction transaction(*m_database);
    ReserveRoomForEveryRow(*m_database, WorklistTable::Tests, block->tests);
    Read(*m_database, EntrySelection(), *block);
    transaction.commit();
    return block;
}

std::shared_ptr<const WorklistListingBlock>
WorklistListingClass::ReadEntries(const QList<qint32> &primaryKeys)
{
    // A block of its own: the one the display shows stays as it is.
    const auto block = std::make_shared<WorklistListingBlock>();
    Transaction transaction(*m_database);
    Read(*m_database, EntrySelection(primaryKeys), *block);
    transaction.commit();
    return block;
}

qint32 WorklistListingClass::EntriesInProcess()
{
    return QueryValue(m_database->connection(),
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <> %3")
                          .arg(WorklistTable::Name, WorklistTable::SampleStatus)
                          .arg(RunStatus::Pending))
        .toInt();
}
