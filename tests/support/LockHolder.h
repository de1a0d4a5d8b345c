#pragma once

#include <QString>

// Another program on the same database file that holds its write lock from its making until it
// lets go (or ends), for longer than the store waits for a lock.
class LockHolder
{
public:
    explicit LockHolder(const QString &path);
    ~LockHolder();
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    void LetGo();

private:
    bool m_holding = false;
};
