#pragma once

#include <QString>
#include <QtGlobal>

// The texts of a result row of the LIS list that follow from the result alone.
namespace LISRowTexts {
// The key cell of a row that cannot be tagged: an order, the placeholder, an unfinished result.
inline constexpr qint32 NoKey = -999;
// Results from this status on have a value and can be tagged for the host.
inline constexpr qint32 FirstTaggableStatus = 20;
// Results from this status on were refused and are drawn in red.
inline constexpr qint32 FirstInvalidStatus = 40;
inline constexpr qsizetype FlagsWidth = 11;
// The tag of a row: tagged for sending to the host, or not.
inline const QString Tagged = QStringLiteral("1");
inline const QString NotTagged = QStringLiteral("0");

// Three digits: 7 gives "007", 123 stays "123".
QString CupText(qint16 nCup);
// At most FlagsWidth characters, cut back to whole flags at the last comma that fits; a single
// flag longer than that is cut to the width.
QString ShownFlags(const QString &sFlags);
// The number of the text that names the status.
qint32 StatusTextNumber(qint32 nStatus);
} // namespace LISRowTexts
