#pragma once

#include <QtGlobal>

// The level codes of an adjustor (Adjustors_Level), and the text numbers of their names, which
// the worklist entry, results review and its printouts show alike. A kit lot with two
// adjustors holds Low and High; one with a single adjustor holds Low.
namespace AdjustorLevel {
inline constexpr qint32 Low = 0;
inline constexpr qint32 Medium = 1;
inline constexpr qint32 High = 2;

// 0 for a code without a name.
constexpr qint32 TextNumber(qint32 lLevelCode)
{
    constexpr qint32 Names[] = {512, 319, 250};
    return lLevelCode >= Low && lLevelCode <= High ? Names[lLevelCode] : 0;
}
} // namespace AdjustorLevel
