#pragma once

#include "components/WorklistListing.h"
#include "platform/store/RecycledBlocks.h"

#include <memory>

class Database;

// Reads the whole worklist in one transaction: one statement per kind, with the catalogue names
// its entries show joined in, and one statement for the tests of every started entry. The
// block the display let go is read into again.
class WorklistListingClass final : public WorklistListing
{
public:
    explicit WorklistListingClass(std::shared_ptr<Database> database);

    std::shared_ptr<const WorklistListingBlock> ReadListing() override;
    qint32 EntriesInProcess() override;

private:
    std::shared_ptr<Database> m_database;
    RecycledBlocks<WorklistListingBlock> m_blocks;
};
