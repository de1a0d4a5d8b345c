#pragma once

#include <QString>
#include <QtGlobal>

#include "components/ComError.h"
#include "components/Registry.h"

// The two access codes of the settings screen and the service mode. Neither code is kept in
// the program: the settings hold a salted PBKDF2-HMAC-SHA256 hash of each, written as
// "pbkdf2-sha256:<iterations>:<salt hex>:<hash hex>".
enum class AccessCode {
    LIS,   // opens the LIS settings page
    Maker, // opens the maker's settings pages and the service mode
};

namespace Settings {
inline constexpr RegistrySetting LISAccessCode{"Access", "LIS_ACCESS_CODE"};
inline constexpr RegistrySetting MakerAccessCode{"Access", "MAKER_ACCESS_CODE"};
// The wrong entries in a row of each code and the end of its wait ("<count> <UTC milliseconds
// since 1970>"), so that a restart of the program does not end the wait.
inline constexpr RegistrySetting LISWrongEntries{"Access", "LIS_WRONG_ENTRIES"};
inline constexpr RegistrySetting MakerWrongEntries{"Access", "MAKER_WRONG_ENTRIES"};
} // namespace Settings

namespace AccessCodesError {
// An empty new code, or one with a character outside printable ASCII.
inline constexpr qint32 InvalidCode = AppErrorNumber(30720);
} // namespace AccessCodesError

// What a check of an entry gave.
struct AccessCheck
{
    bool granted = false;
    // More than 0 when too many wrong entries came in a row: the entry was not compared, and
    // the next one is compared after this many seconds.
    qint32 secondsToWait = 0;
};

class AccessCodes
{
public:
    // After this many wrong entries in a row, each further entry waits WaitSeconds.
    static constexpr qint32 TriesBeforeWait = 5;
    static constexpr qint32 WaitSeconds = 30;

    // The codes a first start sets: the settings value for each.
    static QString FirstStartValue(AccessCode code)
    {
        return code == AccessCode::LIS
                   ? QStringLiteral(
                         "pbkdf2-sha256:120000:b7e1c2a94d3f5068a1e2f3c4d5b6a798:"
                         "6a113ce899f34b4f2a5c89ea1d6502234818d9a2b06f7059fe0253883c5d14bf")
                   : QStringLiteral(
                         "pbkdf2-sha256:120000:5c3e8a1f02d94b67e8f1a2b3c4d5e6f7:"
                         "cf2903be3727224fef567867cec06d303c1d98a10e4e20dbd8a6d124e646faf4");
    }
    static const RegistrySetting &Setting(AccessCode code)
    {
        return code == AccessCode::LIS ? Settings::LISAccessCode : Settings::MakerAccessCode;
    }

    virtual ~AccessCodes() = default;
    // Compares the entry, upper-cased and not trimmed, with the code. A wrong entry is written
    // to the event log (the entry itself never is).
    virtual AccessCheck Check(AccessCode code, const QString &sEntry) = 0;
    // Replaces the code; the new code is kept upper-cased, as entries are compared. Raises
    // AccessCodesError::InvalidCode, or the settings store's error, and then changes nothing.
    virtual void Change(AccessCode code, const QString &sNewCode) = 0;
};
