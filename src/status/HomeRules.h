#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>

// The home screen's arithmetic: where the positions stand, what a reagent line reads and how
// long a tube has to its result. Places are in twips.
namespace HomeRules {

inline constexpr qint32 ReagentPositions = 12;
inline constexpr qint32 LoadChainPositions = 19;
inline constexpr qint32 CarouselPositions = 60;
inline constexpr qint32 LuminometerPositions = 24;
// The carousel position whose tube goes on into the luminometer next.
inline constexpr qint32 CarouselToLuminometer = 57;
// The load-chain position that the main carousel's position 1 covers.
inline constexpr qint32 LoadChainUnderCarousel = 7;

// Top left corner of reagent circle `index` (0..11): position 1 at the right, clockwise.
QPointF ReagentCirclePlace(qint32 index);
// Top left corner of main-carousel circle `index` (0..59): position 10 at the bottom, clockwise.
QPointF CarouselCirclePlace(qint32 index);
// Design places of the load chain (0..18) and the luminometer (0..23).
QPointF LoadChainPlace(qint32 index);
QPointF LuminometerPlace(qint32 index);

// One line of the reagent list: tests left, test code, position and part letter; an empty
// position reads "- - POS-" and its number.
QString ReagentLine(qint32 position, qint32 testsRemain, const QString &testName, qint16 part);
QString EmptyReagentLine(qint32 position);

// The group of five carousel positions (1..12), of three luminometer positions (1..8).
qint32 CarouselGroup(qint32 position);
qint32 LuminometerGroup(qint32 position);

// Seconds until the result of the tube clicked at carousel member `index` (0..59) or
// luminometer member `index` (0..23), for a cycle of `cycleSeconds`. A tube past the point of
// its reading has no time left: never below 0. Raises ComError when the arithmetic overflows.
qint32 CarouselSecondsToResult(qint32 index, qint32 cyclesToGo, qint32 cycleSeconds, bool kestrin);
qint32 LuminometerSecondsToResult(qint32 index, qint32 cycleSeconds, bool kestrin);
// Whole minutes still to wait, rounded up: 60 s is one minute, 61 s two.
qint32 MinutesToResult(qint32 seconds);

// The text number of the status line for a sample status of 40 or more.
qint32 SampleStatusText(qint32 status);
// Below this sample status the pop-up shows the time to the result.
inline constexpr qint32 FirstStatusWithText = 40;

} // namespace HomeRules
