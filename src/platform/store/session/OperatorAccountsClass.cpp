/*
 * Keeps operator accounts in the operator table. Each row holds a user ID, a Base64 salt and
 * PBKDF2 hash of the password, and the iteration count. AddOperator checks the user ID, the
 * password length and that the ID is not taken before it hashes with a new salt. Verify looks up
 * the row through find and hashes the entry either with the stored salt and count or, for an
 * unknown ID, with a decoy salt; it logs every refusal. Passwords are hashed as entered, so unlike
 * the access codes they are case-sensitive.
 */
#include "platform/store/session/OperatorAccountsClass.h"

#include "components/ComponentRegistry.h"
#include "components/EventLog.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/session/OperatorTable.h"
#include "rules/ControlCharacters.h"
#include "rules/PasswordHash.h"

#include <QDateTime>

namespace Table = OperatorTable;

namespace {

const QString Source = QStringLiteral("OperatorAccounts");

[[noreturn]] void Refuse(qint32 number, const QString &description)
{
    throw ComError(number, Source, description);
}

// A user ID as it may appear in the event log: no line breaks or other control characters
// that could forge an entry, and no more than an ID could hold.
QString LoggableUserID(const QString &userID)
{
    // The ID is cut to the longest valid length first, then each control character becomes '?', so
    // "a\nb" logs as "a?b".
    QString text = userID.left(OperatorAccounts::MaxUserIDLength);
    for (QChar &c : text) {
        if (ControlCharacters::IsControl(c.unicode()))
            c = QLatin1Char('?');
    }
    return text;
}

void LogRefusal(const QString &userID)
{
    const QString text = QStringLiteral("Log-in refused for user ID \"%1\": the user ID or the "
                                        "password is not valid.")
                             .arg(LoggableUserID(userID));
    try {
        New<EventLog>()->WriteError(text);
    } catch (const ComError &) {
        qWarning("%s", qUtf8Printable(text));
    }
}

// Hashed for an unknown user ID, so that a refusal takes as long whichever half was wrong.
const QByteArray &DecoySalt()
{
    // One salt per run of the program, made at its first use.
    static const QByteArray salt = PasswordHash::NewSalt();
    return salt;
}

} // namespace

OperatorAccountsClass::OperatorAccountsClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

bool OperatorAccountsClass::HasOperators() const
{
    // EXISTS gives 1 or 0, and the value is compared as text.
    return QueryValue(m_database->connection(),
                      QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(Table::Name)) ==
           QLatin1String("1");
}

void OperatorAccountsClass::AddOperator(const QString &sUserID, const QString &sPassword)
{
    const QString userIDProblem = UserIDProblem(sUserID);
    if (!userIDProblem.isEmpty())
        Refuse(OperatorAccountsError::InvalidUserID, userIDProblem);
    // Counted in code points, so a character outside the Basic Multilingual Plane counts once, not
    // as two UTF-16 units.
    if (sPassword.toUcs4().size() < MinPasswordLength)
        Refuse(OperatorAccountsError::PasswordTooShort,
               QStringLiteral("A password has at least %1 characters.").arg(MinPasswordLength));
    // Checked last, so a taken ID is reported only for an ID and password that would otherwise be
    // accepted.
    if (find(sUserID))
        Refuse(OperatorAccountsError::UserIDTaken,
               QStringLiteral("An operator with the user ID \"%1\" exists already.").arg(sUserID));

    const QByteArray salt = PasswordHash::NewSalt();
    const int iterations = PasswordHash::Iterations;
    const QByteArray hash =
        PasswordHash::Pbkdf2(sPassword.toUtf8(), salt, iterations, PasswordHash::HashLength);
    // The salt and hash are stored as Base64 text, which find decodes. The creation time is stored
    // as UTC in ISO form with milliseconds.
    SqlQuery(*m_database, QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6)"
                                         " VALUES (:user, :salt, :hash, :iterations, :created)")
                              .arg(Table::Name, Table::UserID, Table::Salt, Table::Hash,
                                   Table::Iterations, Table::Created))
        .bind(QStringLiteral(":user"), sUserID)
        .bind(QStringLiteral(":salt"), QString::fromLatin1(salt.toBase64()))
        .bind(QStringLiteral(":hash"), QString::fromLatin1(hash.toBase64()))
        .bind(QStringLiteral(":iterations"), iterations)
        .bind(QStringLiteral(":created"),
              QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
        .exec();
}

bool OperatorAccountsClass::Verify(const QString &sUserID, const QString &sPassword)
{
    const std::optional<StoredHash> stored = find(sUserID);
    // For an unknown ID the password is still hashed, with the decoy salt and the current
    // iteration count. The result can never be accepted, because stored is empty.
    const QByteArray salt = stored ? stored->salt : DecoySalt();
    const int iterations = stored ? stored->iterations : PasswordHash::Iterations;
    const QByteArray hash =
        PasswordHash::Pbkdf2(sPassword.toUtf8(), salt, iterations, PasswordHash::HashLength);
    // The comparison takes the same time wherever the hashes first differ.
    const bool accepted = stored && PasswordHash::EqualInConstantTime(hash, stored->hash);
    if (!accepted)
        LogRefusal(sUserID);
    return accepted;
}

std::optional<OperatorAccountsClass::StoredHash>
OperatorAccountsClass::find(const QString &userID) const
{
    // Only the first matching row is read, and finish releases the statement. The StoredHash
    // fields are filled in the order salt, hash, iterations.
    SqlQuery query(*m_database, QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = :user")
                                    .arg(Table::Salt, Table::Hash, Table::Iterations, Table::Name,
                                         Table::UserID));
    query.bind(QStringLiteral(":user"), userID);
    query.exec();
    std::optional<StoredHash> found;
    if (query.next())
        found = StoredHash{QByteArray::fromBase64(query.value<QString>(0).toLatin1()),
                           QByteArray::fromBase64(query.value<QString>(1).toLatin1()),
                           query.value<qint32>(2)};
    query.finish();
    return found;
}
