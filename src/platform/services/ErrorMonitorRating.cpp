/*
 * Turns a reported number into a level, severity, fatal flag and message from the table and fixed
 * rules, and maps a level to the output event that shows it.
 */
#include "platform/services/ErrorMonitorRating.h"

#include "components/ComError.h"
#include "components/ErrorMonitor.h"
#include "platform/services/ErrorMonitorTable.h"

namespace {

constexpr qint64 FatalProgramCode = 30046;
constexpr qint32 UnlistedSeverity = 2;
constexpr qint32 RunTimeSeverity = 13;

QString HexNumber(qint32 number)
{
    // The number is read as unsigned and padded to eight upper-case digits: -1 gives "0xFFFFFFFF",
    // 255 gives "0x000000FF".
    return QStringLiteral("0x") + QString::number(static_cast<quint32>(number), 16)
                                      .toUpper()
                                      .rightJustified(8, QLatin1Char('0'));
}

ErrorMonitorRating Unlisted(const QString &message)
{
    // Level 1 and not fatal, so the record goes to the level-1 list rather than raising an alarm.
    return {1, UnlistedSeverity, false, message};
}

} // namespace

qint32 DisplayEventFor(qint32 level, bool fatal)
{
    if (level == 1)
        return ErrorDisplayEvent::Level1;
    if (level == 2)
        return fatal ? ErrorDisplayEvent::Level2Fatal : ErrorDisplayEvent::Level2;
    // Level 0 and any other level give 0, for which the monitor publishes nothing.
    return 0;
}

ErrorMonitorRating RateError(std::optional<qint32> number, const ErrorMonitorTable &table,
                             const QString &language)
{
    if (!number || *number == 0)
        return Unlisted(QStringLiteral("An error was reported without its number."));
    const std::optional<ErrorMonitorEntry> entry = table.find(*number);
    // The table's severity is used only for a level-2 entry, since lower levels carry severities
    // 0..3: an entry at level 1 with severity 2 still rates 13. The table's message is used for
    // any listed entry.
    if (*number > 0) {
        const bool alarmSeverity = entry && entry->level == 2;
        return {2, alarmSeverity ? entry->severity : RunTimeSeverity, true,
                entry ? table.message(*number, language)
                      : QStringLiteral("The program met an unexpected error and must be "
                                       "ended.")};
    }
    if (!entry)
        return Unlisted(QStringLiteral("No description is known for error %1 (code %2).")
                            .arg(HexNumber(*number))
                            .arg(AppErrorCode(*number)));
    ErrorMonitorRating rating{entry->level, entry->severity, entry->fatal,
                              table.message(*number, language)};
    // Forced to a fatal alarm whatever the entry says; a severity below the alarm range 11..13
    // becomes 13, so level 1 with severity 3 rates level 2, fatal, 13.
    if (AppErrorCode(*number) == FatalProgramCode) {
        rating.level = 2;
        rating.fatal = true;
        if (rating.severity < 11)
            rating.severity = RunTimeSeverity;
    }
    return rating;
}
