#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <algorithm>

#include "components/ComError.h"
#include "rules/ControlCharacters.h"

// Errors raised by the operator accounts; each leaves the accounts as they were.
namespace OperatorAccountsError {
// An empty user ID, one longer than OperatorAccounts::MaxUserIDLength, or one holding a control
// character.
inline constexpr qint32 InvalidUserID = AppErrorNumber(30700);
// An operator with that user ID (compared without regard to case) exists already.
inline constexpr qint32 UserIDTaken = AppErrorNumber(30701);
// A password shorter than OperatorAccounts::MinPasswordLength.
inline constexpr qint32 PasswordTooShort = AppErrorNumber(30702);
} // namespace OperatorAccountsError

// The operators who may log in: a user ID and a password each. Passwords are never kept or
// written anywhere, only a salted one-way hash of each.
class OperatorAccounts
{
public:
    static constexpr qsizetype MaxUserIDLength = 10;
    static constexpr qsizetype MinPasswordLength = 6;

    // Why a user ID cannot be one; empty when it can. Its length is counted in characters as
    // the database counts them, so a character outside the Basic Multilingual Plane is one. A
    // control character (a line break that would forge a line of the event log, say) is none of
    // them.
    static QString UserIDProblem(const QString &userID)
    {
        const QList<uint> characters = userID.toUcs4();
        if (characters.size() >= 1 && characters.size() <= MaxUserIDLength &&
            std::none_of(characters.cbegin(), characters.cend(), ControlCharacters::IsControl))
            return {};
        return QStringLiteral("A user ID has 1 to %1 characters, none of them a control character.")
            .arg(MaxUserIDLength);
    }

    virtual ~OperatorAccounts() = default;
    virtual bool HasOperators() const = 0;
    // Raises an OperatorAccountsError for a refused ID or password.
    virtual void AddOperator(const QString &sUserID, const QString &sPassword) = 0;
    // True when the user ID names an operator and the password is theirs. A refusal is written
    // to the event log without saying whether the ID or the password was wrong.
    virtual bool Verify(const QString &sUserID, const QString &sPassword) = 0;
};
