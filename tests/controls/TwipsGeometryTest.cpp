/*
 * Checks that forms and controls place themselves through the same TwipsGeometry calls. Each
 * parameter case applies one change to a borderless form and then to a frame on it, each first
 * moved to (100, 200) sized 3000 × 1500, and checks the error raised and the four values left
 * behind. The frame's widget is also checked against the expected twips converted to pixels.
 * Refused changes must leave all four values untouched.
 */
#include "ControlsTestHelpers.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"

#include <QPointer>
#include <array>
#include <functional>

using namespace ControlsTest;

namespace {

// Forms and controls share one geometry: the same setters and Move, the same refusal.
class PlacedForm : public Form
{
public:
    PlacedForm() : Form(QStringLiteral("frmPlaced")), fraBox(this, QStringLiteral("fraBox"))
    {
        setBorderStyle(vbBSNone);
        Move(1500, 3000, 9000, 6000);
        fraBox.Move(300, 600, 4500, 1500);
    }

    Frame fraBox;
};

using Place = std::array<double, 4>;

// Returns the values in the same Left, Top, Width, Height order as each case's `after` array, so
// the two compare as whole arrays.
Place PlaceOf(const TwipsGeometry &placed)
{
    return {placed.Left(), placed.Top(), placed.Width(), placed.Height()};
}

struct GeometryCase
{
    const char *name;
    // The change takes the shared TwipsGeometry interface, so one lambda serves both the form and
    // the frame.
    std::function<void(TwipsGeometry &)> change;
    // The error the change raises (0 none), and where the form or control then stands when it
    // started at (100, 200) sized 3000 × 1500.
    qint32 error;
    Place after;
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const GeometryCase &c, std::ostream *out)
{
    *out << c.name;
}

class TwipsGeometryTest : public FormsFixture, public testing::WithParamInterface<GeometryCase>
{};

TEST_P(TwipsGeometryTest, AChangeSetsWhatItNamesAndARefusedOneNothing)
{
    const GeometryCase &c = GetParam();
    QPointer<PlacedForm> form = new PlacedForm;
    // Both pointers are cast to TwipsGeometry * so the braced list has a single element type for
    // the range-for to deduce.
    for (TwipsGeometry *placed :
         {static_cast<TwipsGeometry *>(form.data()), static_cast<TwipsGeometry *>(&form->fraBox)}) {
        // Resetting each object here makes every case start from the same place, whatever the
        // constructor set.
        placed->Move(100, 200, 3000, 1500);
        EXPECT_EQ(ErrorNumberOf([&] { c.change(*placed); }), c.error);
        EXPECT_EQ(PlaceOf(*placed), c.after);
    }
    // The widget follows the control: 15 twips a pixel.
    const Place box = c.after;
    // Checked after the loop, so this covers the frame after the change; MoveAll's 600 × 300 twips
    // gives a 40 × 20 pixel widget at (0, 0).
    EXPECT_EQ(WidgetOf(form->fraBox)->geometry(),
              QRect(TwipsToPixels(box[0]), TwipsToPixels(box[1]), TwipsToPixels(box[2]),
                    TwipsToPixels(box[3])));
}

// Zero width and a negative Left are accepted, while any negative size is refused. A Move carrying
// a negative height leaves Left and Top untouched too, even though 45 and 60 were valid.
INSTANTIATE_TEST_SUITE_P(
    Changes, TwipsGeometryTest,
    testing::Values(
        GeometryCase{"Left", [](TwipsGeometry &g) { g.setLeft(450); }, 0, {450, 200, 3000, 1500}},
        GeometryCase{"Top", [](TwipsGeometry &g) { g.setTop(15); }, 0, {100, 15, 3000, 1500}},
        GeometryCase{"Width", [](TwipsGeometry &g) { g.setWidth(0); }, 0, {100, 200, 0, 1500}},
        GeometryCase{
            "Height", [](TwipsGeometry &g) { g.setHeight(750); }, 0, {100, 200, 3000, 750}},
        GeometryCase{
            "MoveLeftOnly", [](TwipsGeometry &g) { g.Move(-30); }, 0, {-30, 200, 3000, 1500}},
        GeometryCase{
            "MoveAll", [](TwipsGeometry &g) { g.Move(0, 0, 600, 300); }, 0, {0, 0, 600, 300}},
        GeometryCase{"NegativeWidth",
                     [](TwipsGeometry &g) { g.setWidth(-15); },
                     VbError::InvalidPropertyValue,
                     {100, 200, 3000, 1500}},
        GeometryCase{"NegativeHeight",
                     [](TwipsGeometry &g) { g.setHeight(-1); },
                     VbError::InvalidPropertyValue,
                     {100, 200, 3000, 1500}},
        GeometryCase{"MoveWithNegativeSize",
                     [](TwipsGeometry &g) { g.Move(45, 60, 900, -300); },
                     VbError::InvalidPropertyValue,
                     {100, 200, 3000, 1500}}),
    [](const testing::TestParamInfo<GeometryCase> &info) { return info.param.name; });

} // namespace
