#pragma once

#include "components/WorklistImport.h"

// Reads the whole worklist at once for the worklist file. The record objects read one entry per
// statement, which takes too long for a file of thousands of entries.
class WorklistExport
{
public:
    virtual ~WorklistExport() = default;

    // Every entry, started or not, each kind in the order its record object presents it after a
    // Fetch (the order the entries were added), all read in one transaction so that no entry
    // changes half-way.
    virtual WorklistLines ReadEntries() = 0;
};
