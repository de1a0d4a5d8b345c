#pragma once

#include "components/Processes.h"

#include <QString>

// The guard against a second copy of the program for the same user: an exclusive lock on a
// file in the user's data folder, held for as long as this object lives. The system lets the
// lock go when its holder ends, however it ends, so a copy that was killed leaves nothing to
// take over, and one that runs keeps it, however old. Taking the lock writes nothing to disk.
class SingleInstanceLock final : public SingleInstanceGuard
{
public:
    SingleInstanceLock();
    ~SingleInstanceLock() override;

    bool Acquire() override;

private:
    QString m_path;
    int m_descriptor = -1;
};
