/*
 * Maps a stored QC rule to its display text, replacing only the limits-only rule with table text.
 */
#include "components/QCRuleText.h"

#include "components/StringTable.h"
#include "rules/WestgardRules.h"

namespace {

constexpr qint32 LimitsOnlyText = 5475;

} // namespace

QString QCRuleText(const QString &sRule, const StringTable &texts)
{
    // Any other rule, including an empty one, is returned unchanged.
    return sRule == QLatin1String(LimitsOnlyRule) ? texts.GetString(LimitsOnlyText) : sRule;
}
