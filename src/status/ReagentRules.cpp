/*
 * Turns reagent and kit readings into what a reagent panel shows. KitState merges the two lots'
 * kit modes, StatusOf weighs that against the reagent severity through three ordered rule tables,
 * and ColorsOf gives each style's background and text colour. The other helpers build the wedge
 * names, the sort place for a new wedge and the days until the next adjustment.
 */
#include "status/ReagentRules.h"

#include "rules/KitStanding.h"

namespace {

struct SeverityRule
{
    qint32 severity;
    ReagentRules::Style style;
    qint32 text;
};

using ReagentRules::Style;

// Reagent severities that outrank every kit state, in order.
constexpr SeverityRule FirstRules[] = {
    {5, Style::Alarm, 1243},   {2, Style::Alarm, 366},    {3, Style::Warning, 1130},
    {4, Style::Warning, 1138}, {100, Style::Alarm, 1247},
};
// Consulted only when no FirstRules severity matched, and always before LastRules.
constexpr SeverityRule KitRules[] = {
    {PackKitMode::Expired, Style::Alarm, 1335},
    {PackKitMode::NotRegistered, Style::Alarm, 1338},
    {PackKitMode::NeedsAdjustment, Style::Warning, 1336},
};
// Severities below the kit states.
constexpr SeverityRule LastRules[] = {
    {200, Style::Warning, 545},
    {1, Style::Normal, 1125},
};

struct ModeText
{
    qint32 mode;
    qint32 text;
};
constexpr ModeText KitStatusTexts[] = {
    {PackKitMode::Adjusted, 48},
    {PackKitMode::Expired, 1127},
    {PackKitMode::NotRegistered, 1134},
    {PackKitMode::NeedsAdjustment, 1246},
    {16, 1131},
    {17, 1128},
    {18, 1121},
};

} // namespace

namespace ReagentRules {

StyleColors ColorsOf(Style style)
{
    // Style::Empty, like any value outside the enum, gets the pair after the switch.
    switch (style) {
    case Style::Alarm:
        return {0x0000FF, 0xFFFF00};
    case Style::Warning:
        return {0x80C0FF, 0xC00000};
    case Style::Normal:
        return {0xFFFFFF, 0x80000012};
    case Style::Empty:
        break;
    }
    return {0x8000000F, 0x80000012};
}

qint32 KitState(qint32 firstMode, qint32 secondMode)
{
    // Checked in this order, so when the two lots differ the earlier state wins whichever lot
    // holds it: one lot needing adjustment and the other expired gives Expired.
    for (const qint32 state :
         {PackKitMode::Expired, PackKitMode::NotRegistered, PackKitMode::NeedsAdjustment})
        if (firstMode == state || secondMode == state)
            return state;
    return 0;
}

PanelStatus StatusOf(qint32 severity, qint32 kitState)
{
    // Severity 200 with an expired kit shows the kit's alarm, because 200 is only in LastRules;
    // severity 5 shows its own alarm whatever the kit; an unmatched pair reads Normal with no
    // text.
    for (const SeverityRule &rule : FirstRules)
        if (rule.severity == severity)
            return {rule.style, rule.text};
    for (const SeverityRule &rule : KitRules)
        if (rule.severity == kitState)
            return {rule.style, rule.text};
    for (const SeverityRule &rule : LastRules)
        if (rule.severity == severity)
            return {rule.style, rule.text};
    return {Style::Normal, 0};
}

qint32 KitStatusText(qint32 statusMode)
{
    for (const ModeText &entry : KitStatusTexts)
        if (entry.mode == statusMode)
            return entry.text;
    return 0;
}

QString WedgeName(const QString &testName, qint16 part)
{
    // Part 0 gives 'A' and part 1 gives 'B': "XY" with part 1 becomes "XYB".
    return testName + QChar(u'A' + part);
}

QString DisplayName(const QString &testName, qint16 part)
{
    return testName + QLatin1Char(' ') + QChar(u'A' + part);
}

qsizetype InsertPlace(const QList<WedgeInfo> &wedges, const QString &name)
{
    // Upper-casing both sides before a case-sensitive compare orders by character code regardless
    // of case; an empty list gives 0.
    const QString key = name.toUpper();
    for (qsizetype place = 0; place < wedges.size(); ++place)
        if (QString::compare(wedges.at(place).Name.toUpper(), key, Qt::CaseSensitive) > 0)
            return place;
    return wedges.size();
}

QString DaysUntilAdjustment(const QDateTime &lastAdjustment, const QDateTime &adjustmentDue)
{
    if (lastAdjustment.isNull() || adjustmentDue.isNull() || !(lastAdjustment < adjustmentDue))
        return QString();
    // Counts calendar days only, so 23:00 on one day to 01:00 the next is 1.
    return QString::number(lastAdjustment.date().daysTo(adjustmentDue.date()));
}

} // namespace ReagentRules
