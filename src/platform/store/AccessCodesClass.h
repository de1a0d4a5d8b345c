#pragma once

#include "components/AccessCodes.h"

#include <functional>

// The access codes over the settings store. One object serves the whole program, so that the
// count of wrong entries holds across the screens that ask for a code.
class AccessCodesClass final : public AccessCodes
{
public:
    // Milliseconds of a clock that never goes back; tests pass their own.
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

    WrongEntries &wrongEntries(AccessCode code);

    Clock m_clock;
    WrongEntries m_lis;
    WrongEntries m_maker;
};
