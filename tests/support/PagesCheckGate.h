#pragma once

#include <QString>
#include <chrono>

// While it lives, a read of every page of a database (SQLite's quick_check or integrity_check) on
// a connection that only reads, opened meanwhile, waits before it reads, whatever thread runs it,
// until the gate opens: as the check of a large database on a slow disk keeps its verdict back
// for a while. It opens on Open(), once the file `openedBy` names exists (for a program a test
// started), or at the latest after `openAfter`, so that a program that waits for the check is not
// held forever. One at a time.
class PagesCheckGate
{
public:
    explicit PagesCheckGate(const QString &openedBy = QString(),
                            std::chrono::seconds openAfter = std::chrono::seconds(60));
    // Opens the gate first.
    ~PagesCheckGate();
    PagesCheckGate(const PagesCheckGate &) = delete;
    PagesCheckGate &operator=(const PagesCheckGate &) = delete;

    void Open();
    // How many reads wait at the gate now.
    int Waiting() const;
};
