// The labels beside a chart's guide lines: each keeps its place where it clears its neighbours,
// those that would overlap move apart around their lines, and none is ever dropped.
#include "platform/desktop/GuideLabelPlaces.h"

#include <gtest/gtest.h>

namespace {

// Labels 10 high in a room from 0 to 200.
constexpr double Height = 10;
constexpr double Top = 0;
constexpr double Bottom = 200;

struct PlacesCase
{
    const char *name;
    std::vector<double> lines;
    std::vector<double> places;
};

void PrintTo(const PlacesCase &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<double> Column(std::size_t count, double first)
{
    std::vector<double> places;
    for (std::size_t index = 0; index < count; ++index)
        places.push_back(first + double(index) * Height);
    return places;
}

const PlacesCase PlacesCases[] = {
    {"LinesApartKeepTheirPlaces", {150, 50, 100}, {150, 50, 100}},
    {"NoLinesNoLabels", {}, {}},
    // A QC level's guides in the order the report gives them (mean, +1, -1, +2, -2, +3, -3 SD,
    // low and high limit), 20 to a unit of the value: mean 12.345, SD 1.1, low 9.9, high 15.15.
    // The low limit lies 4.9 below -2 SD and the high limit 9.9 below +3 SD: each pair moves
    // apart around its lines, the rest stay.
    {"TheLimitsBesideTheirSDLines",
     {73.1, 51.1, 95.1, 29.1, 117.1, 7.1, 139.1, 122, 17},
     {73.1, 51.1, 95.1, 29.1, 114.55, 7.05, 139.1, 124.55, 17.05}},
    {"OneValueTwoLines", {100, 100}, {95, 105}},
    {"CloseAtTheTopStayInTheRoom", {2, 0, 4}, {10, 0, 20}},
    {"CloseAtTheBottomStayInTheRoom", {200, 198, 196}, {200, 190, 180}},
    // A moved pair that runs into the next label pushes it along.
    {"AMovedPairPushesItsNeighbour", {100, 100, 112}, {94, 104, 114}},
    {"ManyCrowdedFitAroundTheirLines", std::vector<double>(10, 100), Column(10, 55)},
    {"TooManyForTheRoomRunOverBothEnds", std::vector<double>(30, 100), Column(30, -45)},
};

class GuideLabelPlacesTest : public testing::TestWithParam<PlacesCase>
{};

TEST_P(GuideLabelPlacesTest, EveryLabelHasAPlaceClearOfTheOthersAndNearItsLine)
{
    const PlacesCase &c = GetParam();
    const std::vector<double> places = GuideLabelPlaces(Height, Top, Bottom).Of(c.lines);
    ASSERT_EQ(places.size(), c.places.size());
    for (std::size_t index = 0; index < places.size(); ++index)
        EXPECT_NEAR(places[index], c.places[index], 1e-9) << "label " << index;
}

INSTANTIATE_TEST_SUITE_P(Charts, GuideLabelPlacesTest, testing::ValuesIn(PlacesCases),
                         [](const testing::TestParamInfo<PlacesCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
