/*
 * Computes the home screen's geometry, reagent-list text and time-to-result figures as free
 * functions that keep no state, so callers may use them in any order. Circle places come from sine
 * and cosine round a fixed centre in twips, while load-chain and luminometer places are read from
 * fixed tables by index. The time functions build seconds from the cycle length in 64-bit
 * arithmetic. In the `kestrin` branch they round half cycles with RoundHalfEven. Every total then
 * passes through CheckedSeconds, which clamps and range-checks it, and MinutesToResult turns
 * seconds into whole minutes.
 */
#include "status/HomeRules.h"

#include "platform/controls/VbError.h"

#include <QtMath>
#include <cmath>
#include <limits>

namespace {

// Indexed directly by LoadChainPlace, so callers keep to 0..LoadChainPositions-1; more
// initialisers than the bound would not compile.
constexpr QPointF LoadChainPlaces[HomeRules::LoadChainPositions] = {
    {10260, 7920}, {9840, 7920}, {9420, 7920}, {9000, 7920}, {8580, 7920},
    {8160, 7740},  {7800, 7480}, {7500, 7140}, {7200, 6780}, {6900, 6420},
    {6600, 6060},  {6300, 5700}, {5940, 5400}, {5580, 5160}, {5160, 5040},
    {4740, 5040},  {4320, 5040}, {3900, 5040}, {3480, 5040},
};

constexpr QPointF LuminometerPlaces[HomeRules::LuminometerPositions] = {
    {8940, 6000}, {9240, 5660}, {9480, 5280}, {9540, 4860}, {9540, 4440}, {9540, 4020},
    {9540, 3600}, {9540, 3180}, {9540, 2760}, {9540, 2340}, {9540, 1920}, {9540, 1500},
    {9660, 1080}, {9900, 720},  {10260, 480}, {10680, 360}, {11100, 300}, {11520, 300},
    {11940, 300}, {12360, 300}, {12780, 300}, {13200, 300}, {13620, 300}, {14040, 300},
};

// Status texts of the pop-up's status line; any status not listed reads text 216.
struct StatusText
{
    qint32 status;
    qint32 text;
};
// Searched front to back by SampleStatusText; each status appears once, so the order does not
// change the result.
constexpr StatusText StatusTexts[] = {
    {41, 356},  {43, 334},  {44, 1141}, {45, 359}, {51, 288},
    {55, 1137}, {60, 1123}, {61, 1124}, {63, 355},
};
constexpr qint32 OtherStatusText = 216;

// Nearest whole number, halves to the even neighbour.
qint64 RoundHalfEven(double value)
{
    // std::nearbyint follows the current floating-point rounding mode, round-to-nearest-even by
    // default: 462.5 gives 462 and 463.5 gives 464.
    return static_cast<qint64>(std::nearbyint(value));
}

// A negative total, such as a luminometer tube already past its reading, clamps to 0; a total
// above the qint32 range raises an overflow error instead of wrapping.
qint32 CheckedSeconds(qint64 seconds)
{
    if (seconds > std::numeric_limits<qint32>::max())
        RaiseVbError(VbError::Overflow, QStringLiteral("seconds to result"));
    return static_cast<qint32>(qMax<qint64>(seconds, 0));
}

} // namespace

namespace HomeRules {

QPointF ReagentCirclePlace(qint32 index)
{
    // One step is 30 degrees in radians, so twelve indices go once round: index 0 gives (5500,
    // 7100), and index 3 gives (4300, 8300), below the centre because y grows downward.
    const double angle = index * 0.5235987755982984;
    return {4300 + 1200 * std::cos(angle), 7100 + 1200 * std::sin(angle)};
}

QPointF CarouselCirclePlace(qint32 index)
{
    // Six degrees per step, counted from index 9 and negated so rising indices turn clockwise on
    // screen: index 9 gives (4400, 9210) at the bottom and index 24 gives (190, 5000) at the left.
    const double angle = (index - 9) * -0.10471975511965967;
    return {4400 + 4210 * std::sin(angle), 5000 + 4210 * std::cos(angle)};
}

QPointF LoadChainPlace(qint32 index)
{
    return LoadChainPlaces[index];
}

QPointF LuminometerPlace(qint32 index)
{
    return LuminometerPlaces[index];
}

QString ReagentLine(qint32 position, qint32 testsRemain, const QString &testName, qint16 part)
{
    // An uncounted wedge reads "- - ", four characters like the padded number and its blank, so
    // the later fields stay aligned.
    const QString count = testsRemain >= 0
                              ? QString::number(testsRemain).rightJustified(3) + QLatin1Char(' ')
                              : QStringLiteral("- - ");
    // A single-digit position gets a trailing blank so the part letter keeps its column: position
    // 5, 42 tests, "AB", part 1 reads " 42 AB -5 B", and position 12 ends in "-12B".
    return count + testName.leftJustified(3) + QLatin1Char('-') + QString::number(position) +
           (position <= 9 ? QStringLiteral(" ") : QString()) + QChar(u'A' + part);
}

QString EmptyReagentLine(qint32 position)
{
    return QStringLiteral("- - POS-") + QString::number(position);
}

qint32 CarouselGroup(qint32 position)
{
    // Adding 0.9 before flooring rounds positive whole positions up: 5 gives 1.9 and so 1, 6 gives
    // 2.1 and so 2, 60 gives 12.
    return static_cast<qint32>(std::floor(position / 5.0 + 0.9));
}

qint32 LuminometerGroup(qint32 position)
{
    // The same rounding up in threes: 3 gives 1, 4 gives 2, 24 gives 8.
    return static_cast<qint32>(std::floor(position / 3.0 + 0.9));
}

qint32 CarouselSecondsToResult(qint32 index, qint32 cyclesToGo, qint32 cycleSeconds, bool kestrin)
{
    // Only cycles beyond the current one add whole turns; zero or one cycle to go adds none.
    const qint64 turns = cyclesToGo > 1 ? qint64(cyclesToGo) - 1 : 0;
    const qint64 cycle = cycleSeconds;
    // Half a cycle plus the groups still ahead: index 0 with cycle 25 and one cycle to go gives
    // 187.5 + 275 = 462.5, rounded to 462.
    if (kestrin) {
        const qint64 group = CarouselGroup(index + 1);
        return CheckedSeconds(
            RoundHalfEven(cycle * 7.5 + double(cycle * (12 - group + turns * 12))));
    }
    // Positions left up to 57 plus whole 60-position turns plus 22 further cycles: index 0, one
    // cycle to go and cycle 30 give 30 * 57 + 30 * 22 = 2370 seconds.
    return CheckedSeconds(cycle * (57 - index + turns * 60) + cycle * 22);
}

qint32 LuminometerSecondsToResult(qint32 index, qint32 cycleSeconds, bool kestrin)
{
    // Group 8 gives a negative product: index 23 yields -0.5 cycles, which CheckedSeconds turns
    // into 0. Index 0 with cycle 25 gives 162.5, rounded to 162.
    if (kestrin)
        return CheckedSeconds(RoundHalfEven((7.5 - LuminometerGroup(index + 1)) * cycleSeconds));
    // Counts down towards position 22; indices 23 and above fall below zero and read 0.
    return CheckedSeconds(qint64(22 - index) * cycleSeconds);
}

qint32 MinutesToResult(qint32 seconds)
{
    // Adding 59 before the integer division rounds up, so a single second already reads one
    // minute.
    return seconds <= 0 ? 0 : (seconds + 59) / 60;
}

qint32 SampleStatusText(qint32 status)
{
    for (const StatusText &entry : StatusTexts)
        if (entry.status == status)
            return entry.text;
    return OtherStatusText;
}

} // namespace HomeRules
