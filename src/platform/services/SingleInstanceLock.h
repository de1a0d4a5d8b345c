#pragma once

#include "components/Processes.h"

#include <QLockFile>
#include <QString>
#include <memory>

// The guard against a second copy of the program for the same user: a lock file in the user's
// data folder, held for as long as this object lives. A lock left by a copy that has ended is
// taken over; one held by a running copy is never, however old.
class SingleInstanceLock final : public SingleInstanceGuard
{
public:
    SingleInstanceLock();

    bool Acquire() override;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
