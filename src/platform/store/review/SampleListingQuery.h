#pragma once

#include "platform/store/review/SampleListingBlock.h"
#include "platform/store/worklist/WorklistFilter.h"
#include "platform/store/worklist/WorklistKindNames.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <span>

class Database;

// Reads what a list shows (SampleListing) of a kind's samples of a time range that match a
// filter, in the order they were read, in one statement: from the index that holds the fewest of
// them (SampleKeyQuery::Driver), so that a search by a name an index finds reads the few samples
// of that name rather than every sample of its range.
class SampleListingQuery
{
public:
    // The kind's columns a list shows, and its text criteria an index of their own finds.
    struct Listed
    {
        QStringList texts;
        QStringList numbers;
        std::span<const qint32> indexed;
    };

    static std::shared_ptr<SampleListingBlock>
    Read(const Database &database, const WorklistKindNames &names, const Listed &listed,
         const WorklistFilter &filter, const QDateTime &from, const QDateTime &to);
    // The same of the kind's one sample with that key, or of none.
    static std::shared_ptr<SampleListingBlock> ReadOne(const Database &database,
                                                       const WorklistKindNames &names,
                                                       const Listed &listed, qint32 key);
};
