#pragma once

#include <QString>

class StringTable;

// The rule a QC run was judged by as the QC log and report 14 name it: the short name the rules
// give it ("1-3s", "2-2s", "10-x"), in words for a result judged by its level's limits alone
// (rules/WestgardRules.h, LimitsOnlyRule): that rule has no short name.
QString QCRuleText(const QString &sRule, const StringTable &texts);
