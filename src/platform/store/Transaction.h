#pragma once

class Database;

// A write transaction that rolls back unless commit() was reached, so an error half way through
// a save leaves nothing behind. Events about the saved rows go out after commit().
class Transaction
{
public:
    explicit Transaction(const Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    const Database &m_database;
    bool m_open = true;
};
