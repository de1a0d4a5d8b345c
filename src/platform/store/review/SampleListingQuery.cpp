/*
 * Reads a kind's listed samples into a SampleListingBlock. Read first asks SampleKeyQuery which
 * index to drive from, then builds the filtered statement with the listed columns and binds the
 * range and filter. ReadOne fetches one sample by key and yields an empty block when no row
 * matches. Both select the id and cup first, then the texts, then the numbers, the order ReadRows
 * reads back.
 */
#include "platform/store/review/SampleListingQuery.h"

#include "platform/store/SqliteRows.h"
#include "platform/store/review/SampleKeyQuery.h"
#include "platform/store/run/SampleTables.h"

namespace {

QString Columns(const SampleListingQuery::Listed &listed)
{
    // Columns 0 and 1 are the key and cup; the listed fields start at column 2, which ReadRows
    // passes as first.
    return (QStringList{SamplesTable::Id, SamplesTable::CupNum} + listed.texts + listed.numbers)
        .join(QLatin1String(", "));
}

std::shared_ptr<SampleListingBlock> ReadRows(SqliteRows &found,
                                             const SampleListingQuery::Listed &listed)
{
    auto listing = std::make_shared<SampleListingBlock>(qint32(listed.texts.size()),
                                                        qint32(listed.numbers.size()));
    while (found.next())
        listing->append(found.int32(0), qint16(found.int32(1)), found, 2);
    return listing;
}

} // namespace

std::shared_ptr<SampleListingBlock>
SampleListingQuery::Read(const Database &database, const WorklistKindNames &names,
                         const Listed &listed, const WorklistFilter &filter, const QDateTime &from,
                         const QDateTime &to)
{
    // Driver runs its count probes before the listing statement is prepared, so its choice can fix
    // which index the statement reads.
    const qint32 lDriver =
        SampleKeyQuery::Driver(database, names, listed.indexed, filter, from, to);
    SqliteRows found(database, SampleKeyQuery::Statement(names, Columns(listed), filter, lDriver));
    SampleKeyQuery::Bind(found, names, filter, from, to);
    return ReadRows(found, listed);
}

std::shared_ptr<SampleListingBlock> SampleListingQuery::ReadOne(const Database &database,
                                                                const WorklistKindNames &names,
                                                                const Listed &listed, qint32 key)
{
    using namespace SamplesTable;
    SqliteRows found(database,
                     QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %5 WHERE %5 = :key")
                         .arg(Columns(listed), Name, names.table, names.key, Id));
    found.bind(":key", key);
    return ReadRows(found, listed);
}
