/*
 * Derives a result row's cup, flags and status texts from the result's own values, using a fixed
 * status-to-text table.
 */
#include "lis/LISRowTexts.h"

namespace LISRowTexts {

namespace {

struct StatusText
{
    qint32 status;
    qint32 text;
};

// Searched from the start for a matching status; statuses 2 and 3 share one text.
constexpr StatusText StatusTexts[] = {
    {0, 399},  {1, 471},  {2, 256},  {3, 256}, {20, 460},
    {21, 187}, {30, 170}, {31, 280}, {32, 46}, {33, 537},
};
constexpr qint32 OtherStatusText = 275;

} // namespace

QString CupText(qint16 nCup)
{
    return QString::number(nCup).rightJustified(3, QLatin1Char('0'));
}

QString ShownFlags(const QString &sFlags)
{
    QString shown = sFlags;
    // Example: "AB,CD,EF,GHI" (12 characters) loses ",GHI" and becomes "AB,CD,EF". Every pass
    // makes the text shorter, so the loop ends.
    while (shown.size() > FlagsWidth) {
        const qsizetype comma = shown.lastIndexOf(QLatin1Char(','));
        // Without a comma there is no whole flag to keep; the width still holds.
        shown = comma < 0 ? shown.left(FlagsWidth) : shown.left(comma);
    }
    return shown;
}

qint32 StatusTextNumber(qint32 nStatus)
{
    for (const StatusText &entry : StatusTexts) {
        if (entry.status == nStatus)
            return entry.text;
    }
    // Used for any status that is not in the table.
    return OtherStatusText;
}

} // namespace LISRowTexts
