/*
 * Declares the operator account store over a shared Database, which reports whether any operator
 * exists, adds an operator from a user ID and password, and checks a user ID and password pair.
 * The private find returns the salt, hash and iteration count stored for a user ID, if there is
 * one.
 */
#pragma once

#include "components/OperatorAccounts.h"

#include <QByteArray>
#include <memory>
#include <optional>

class Database;

// The operator accounts of the Operators table.
class OperatorAccountsClass final : public OperatorAccounts
{
public:
    explicit OperatorAccountsClass(std::shared_ptr<Database> database);

    bool HasOperators() const override;
    void AddOperator(const QString &sUserID, const QString &sPassword) override;
    bool Verify(const QString &sUserID, const QString &sPassword) override;

private:
    struct StoredHash
    {
        QByteArray salt;
        QByteArray hash;
        int iterations = 0;
    };

    std::optional<StoredHash> find(const QString &userID) const;

    std::shared_ptr<Database> m_database;
};
