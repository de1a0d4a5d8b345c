#pragma once

#include "components/AccessCodes.h"

#include <functional>
#include <optional>

// The access codes over the settings store. One object serves the whole program, so that the
// count of wrong entries holds across the screens that ask for a code; the settings keep the
// count and the end of the wait, so that they hold across a restart too.
class AccessCodesClass final : public AccessCodes
{
public:
    // Milliseconds of the wall clock (UTC since 1970), which a restart does not reset; tests
    // pass their own.
    using Clock = std::function<qint64()>;

    AccessCodesClass();
    explicit AccessCodesClass(Clock clock);

    AccessCheck Check(AccessCode code, const QString &sEntry) override;
    void Change(AccessCode code, const QString &sNewCode) override;

private:
    struct WrongEntries
    {
        qint32 inARow = 0;
        qint64 waitUntil = 0;
    };

    // The code's count, read from the settings at its first use.
    WrongEntries &wrongEntries(AccessCode code);
    void keep(AccessCode code, const WrongEntries &wrong);

    Clock m_clock;
    std::optional<WrongEntries> m_lis;
    std::optional<WrongEntries> m_maker;
};
