#pragma once

#include "components/FileSync.h"

// The faults the disk shows the program's file writes while it lives (FileSync::Inject).
class DiskFaults
{
public:
    explicit DiskFaults(FileSync::Faults faults) { FileSync::Inject(std::move(faults)); }
    ~DiskFaults() { FileSync::Inject({}); }
    DiskFaults(const DiskFaults &) = delete;
    DiskFaults &operator=(const DiskFaults &) = delete;
};
