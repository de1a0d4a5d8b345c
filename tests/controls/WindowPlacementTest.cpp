/*
 * Checks two placement helpers against exact rectangles. PlaceBeside puts a window of a given size
 * next to the window that asked for it and keeps it inside an area. CentredCanvas centres a canvas
 * in the available area. Each row pairs its inputs with the rectangle expected, so the rounding of
 * the centring is fixed too.
 */
#include "platform/controls/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const QRect Desktop(0, 0, 1280, 1024);
const QSize Help(900, 750);

// The expected centres follow QRect's inclusive right and bottom edges. For the top strip the
// asker's centre x is (0 + 1279) / 2 = 639, and 639 - 450 = 189, one short of (1280 - 900) / 2.
// Where nothing fits, the same rule gives (40 + 1199) / 2 - 450 = 169 and (166 + 780) / 2 - 375 =
// 98.
TEST(WindowPlacementTest, BesideTheAskerAndCentredAlongItWhereItFitsElseCentredOnIt)
{
    const struct
    {
        const char *what;
        QRect asker;
        QRect expected;
    } cases[] = {
        {"room on the right", {0, 0, 300, 400}, {300, 0, 900, 750}},
        {"room on the left only", {1000, 100, 280, 400}, {100, 0, 900, 750}},
        {"a strip at the top: below it, centred", {0, 0, 1280, 120}, {189, 120, 900, 750}},
        {"a strip at the bottom: above it", {200, 900, 1080, 124}, {289, 150, 900, 750}},
        {"level with the asker, kept on the desktop", {0, 600, 300, 100}, {300, 274, 900, 750}},
        {"no room anywhere: centred on the asker", {40, 166, 1160, 615}, {169, 98, 900, 750}},
        {"a full-screen asker: centred on it", {0, 0, 1280, 1024}, {189, 136, 900, 750}},
        {"centred, kept on the desktop", {100, 100, 1170, 800}, {234, 124, 900, 750}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaceBeside(Desktop, c.asker, Help), c.expected) << c.what;
}

TEST(WindowPlacementTest, StaysInsideAnAreaThatDoesNotStartAtTheCorner)
{
    const QRect area(0, 40, 1280, 944);
    // The 1200-high window is cut to the area's 944. Centred on the asker, x would be (500 + 1279)
    // / 2 - 450 = 439, which ends at 1339, so it is pushed back to 1280 - 900 = 380.
    const QRect placed = PlaceBeside(area, QRect(500, 40, 780, 944), QSize(900, 1200));
    EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
    EXPECT_EQ(placed.size(), QSize(900, 944));
    EXPECT_EQ(placed.left(), 380) << "centred on the asker as far as the area lets it";
}

// The bands are half the spare room: (1920 - 1440) / 2 = 240 beside, (1024 - 960) / 2 = 32 above
// and below. A canvas larger than the area is cut to the area at its corner.
TEST(WindowPlacementTest, TheCanvasStandsCentredWithEqualBands)
{
    const struct
    {
        const char *what;
        QRect available;
        QSize canvas;
        QRect expected;
    } cases[] = {
        {"wider than 4:3", {0, 0, 1920, 1080}, {1440, 1080}, {240, 0, 1440, 1080}},
        {"taller than 4:3", {0, 0, 1280, 1024}, {1280, 960}, {0, 32, 1280, 960}},
        {"below a desktop panel", {0, 30, 1920, 1050}, {1400, 1050}, {260, 30, 1400, 1050}},
        {"exactly the design", {0, 0, 1024, 768}, {1024, 768}, {0, 0, 1024, 768}},
        {"smaller than the design: cut", {0, 0, 800, 600}, {1024, 768}, {0, 0, 800, 600}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CentredCanvas(c.available, c.canvas), c.expected) << c.what;
}

} // namespace
