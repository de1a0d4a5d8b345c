#pragma once

#include "components/WorklistListing.h"
#include "platform/store/RecycledBlocks.h"

#include <memory>

class Database;

// Reads the whole worklist in one transaction: the Worklist rows, one statement per kind, one for
// the tests of every started entry, and the few catalogue names control and adjustor entries
// show, read once. The block the display let go is read into again.
class WorklistListingClass final : public WorklistListing
{
public:
    explicit WorklistListingClass(std::shared_ptr<Database> database);

    std::shared_ptr<const WorklistListingBlock> ReadListing() override;
    std::shared_ptr<const WorklistListingBlock>
    ReadEntries(const QList<qint32> &primaryKeys) override;
    qint32 EntriesInProcess() override;

private:
    std::shared_ptr<Database> m_database;
    RecycledBlocks<WorklistListingBlock> m_blocks;
};
