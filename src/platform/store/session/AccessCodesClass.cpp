/*
 * Checks and changes the LIS and maker's access codes, which the registry holds as PBKDF2 hashes,
 * and slows down wrong entries. Check gets the per-code counter through wrongEntries, which reads
 * it once. It refuses during a wait, otherwise hashes the entry against the stored value, and
 * clears the counter on success. Each wrong entry is counted and logged, and after TriesBeforeWait
 * in a row it starts a wait of WaitSeconds. keep writes the counter back to the registry so it
 * holds across restarts. Both entries and new codes are upper-cased before hashing, so a code
 * matches in any case.
 */
#include "platform/store/session/AccessCodesClass.h"

#include "components/ComponentRegistry.h"
#include "components/EventLog.h"
#include "rules/PasswordHash.h"

#include <QDateTime>
#include <QStringList>

namespace {

// The first of the four colon-separated fields Change writes: scheme, iteration count, hex salt,
// hex hash.
const QLatin1String Scheme{"pbkdf2-sha256"};

struct StoredHash
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Empty when the value is not one this class writes.
std::optional<StoredHash> ParseStoredHash(const QString &value)
{
    // Anything but exactly four fields under this scheme, with a positive count, a non-empty salt
    // and a hash of HashLength bytes, is refused.
    const QStringList parts = value.split(QLatin1Char(':'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return std::nullopt;
    bool numeric = false;
    StoredHash stored{parts[1].toInt(&numeric), QByteArray::fromHex(parts[2].toLatin1()),
                      QByteArray::fromHex(parts[3].toLatin1())};
    if (!numeric || stored.iterations < 1 || stored.salt.isEmpty() ||
        stored.hash.size() != PasswordHash::HashLength)
        return std::nullopt;
    return stored;
}

QString CodeName(AccessCode code)
{
    return code == AccessCode::LIS ? QStringLiteral("LIS") : QStringLiteral("maker's");
}

void Log(const QString &text)
{
    try {
        New<EventLog>()->WriteError(text);
    } catch (const ComError &) {
        qWarning("%s", qUtf8Printable(text));
    }
}

// The settings value, or the first start's when the settings file predates the codes.
QString StoredValue(AccessCode code)
{
    const QString value = New<Registry>()->Get(AccessCodes::Setting(code)).trimmed();
    return value.isEmpty() ? AccessCodes::FirstStartValue(code) : value;
}

bool Matches(AccessCode code, const QString &entry)
{
    // A stored value that cannot be read is logged and refuses every entry, and Check still counts
    // that refusal as a wrong entry.
    const std::optional<StoredHash> stored = ParseStoredHash(StoredValue(code));
    if (!stored) {
        Log(QStringLiteral("The %1 access code in the settings is not a hash this program "
                           "writes; set it again with --set-access-code.")
                .arg(CodeName(code)));
        return false;
    }
    // Upper-casing here and in Change makes "abc" and "ABC" the same code.
    const QByteArray hash = PasswordHash::Pbkdf2(entry.toUpper().toUtf8(), stored->salt,
                                                 stored->iterations, PasswordHash::HashLength);
    return PasswordHash::EqualInConstantTime(hash, stored->hash);
}

qint64 WallMilliseconds()
{
    return QDateTime::currentMSecsSinceEpoch();
}

const RegistrySetting &WrongEntriesSetting(AccessCode code)
{
    return code == AccessCode::LIS ? Settings::LISWrongEntries : Settings::MakerWrongEntries;
}

} // namespace

AccessCodesClass::AccessCodesClass() : AccessCodesClass(&WallMilliseconds) {}

AccessCodesClass::AccessCodesClass(Clock clock) : m_clock(std::move(clock)) {}

AccessCheck AccessCodesClass::Check(AccessCode code, const QString &sEntry)
{
    WrongEntries &wrong = wrongEntries(code);
    // If the clock is put back an hour after a wait began, waitUntil lies more than WaitSeconds
    // ahead of now. It is then cut to now plus WaitSeconds and saved.
    const qint64 now = m_clock();
    // A clock put back must not make the wait longer than a wait is.
    const qint64 longest = now + qint64(WaitSeconds) * 1000;
    if (wrong.waitUntil > longest) {
        wrong.waitUntil = longest;
        keep(code, wrong);
    }
    if (now < wrong.waitUntil)
        return {false, qint32((wrong.waitUntil - now + 999) / 1000)};
    // During a wait the entry is neither hashed nor counted.
    if (Matches(code, sEntry)) {
        // The settings are written only when there is something to clear.
        if (wrong.inARow != 0 || wrong.waitUntil != 0) {
            wrong = {};
            keep(code, wrong);
        }
        return {true, 0};
    }
    ++wrong.inARow;
    Log(QStringLiteral("A wrong %1 access code was entered (%2 in a row).")
            .arg(CodeName(code))
            .arg(wrong.inARow));
    // The wait starts at the TriesBeforeWait-th wrong entry in a row. The wait does not reset
    // inARow, so every further wrong entry after a wait ends starts a new wait at once.
    if (wrong.inARow >= TriesBeforeWait)
        wrong.waitUntil = longest;
    keep(code, wrong);
    return {false, 0};
}

void AccessCodesClass::Change(AccessCode code, const QString &sNewCode)
{
    // Only printable ASCII without the space, codes 0x21 to 0x7e, is allowed.
    const bool printable = std::ranges::all_of(
        sNewCode, [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
    if (sNewCode.isEmpty() || !printable)
        throw ComError(AccessCodesError::InvalidCode, QStringLiteral("AccessCodes"),
                       QStringLiteral("An access code has at least one character, each a "
                                      "letter, digit or sign without blanks."));
    const int iterations = PasswordHash::Iterations;
    const QByteArray salt = PasswordHash::NewSalt();
    // A fresh salt on every change means the same code saved twice gives two different stored
    // values.
    const QByteArray hash = PasswordHash::Pbkdf2(sNewCode.toUpper().toUtf8(), salt, iterations,
                                                 PasswordHash::HashLength);
    // Written in the four-field form that ParseStoredHash reads back.
    New<Registry>()->Save(Setting(code), QStringLiteral("%1:%2:%3:%4")
                                             .arg(Scheme)
                                             .arg(iterations)
                                             .arg(QString::fromLatin1(salt.toHex()),
                                                  QString::fromLatin1(hash.toHex())));
}

AccessCodesClass::WrongEntries &AccessCodesClass::wrongEntries(AccessCode code)
{
    // Read from the registry once per code and object. Later calls use the copy in memory, and
    // Check changes it through the returned reference.
    std::optional<WrongEntries> &wrong = code == AccessCode::LIS ? m_lis : m_maker;
    if (!wrong) {
        // A value that is not two numbers counts as none: it is the program's own, never typed.
        const QStringList parts = New<Registry>()
                                      ->Get(WrongEntriesSetting(code))
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool countRead = false;
        bool waitRead = false;
        const qint32 inARow = parts.value(0).toInt(&countRead);
        const qint64 waitUntil = parts.value(1).toLongLong(&waitRead);
        // "2 0" reads as two in a row and no wait. "2", "x y" or a negative number reads as no
        // wrong entries.
        wrong = parts.size() == 2 && countRead && waitRead && inARow >= 0 && waitUntil >= 0
                    ? WrongEntries{inARow, waitUntil}
                    : WrongEntries{};
    }
    return *wrong;
}

void AccessCodesClass::keep(AccessCode code, const WrongEntries &wrong)
{
    try {
        // Written as the count and the end of the wait separated by a space, the form wrongEntries
        // reads back.
        New<Registry>()->Save(WrongEntriesSetting(code),
                              QStringLiteral("%1 %2").arg(wrong.inARow).arg(wrong.waitUntil));
    } catch (const ComError &error) {
        // The count holds in memory until the program ends.
        Log(QStringLiteral("The count of wrong %1 access codes could not be kept: %2")
                .arg(CodeName(code), error.description()));
    }
}
