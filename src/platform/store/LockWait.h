#pragma once

#include <QtGlobal>

class Database;

// While it lives, a statement that meets another connection's write lock fails at once
// (StoreError::Locked) instead of waiting out the connection's time-out: a write that is tried
// again and again until a lock goes must not hold up the screens each time.
class NoLockWait
{
public:
    explicit NoLockWait(const Database &database);
    ~NoLockWait();
    NoLockWait(const NoLockWait &) = delete;
    NoLockWait &operator=(const NoLockWait &) = delete;

private:
    const Database &m_database;
    qint32 m_previousMs;
};
