// Every text the program draws on a coloured ground reads at a contrast of 4.5:1 or more.
#include "platform/controls/Contrast.h"
#include "ControlsTestHelpers.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MList2Box.h"

#include <QPointer>

using namespace ControlsTest;

namespace {

// The ratio must be the same whichever colour is passed first, so every pair is checked in both
// orders to within 0.01. For example, black on white gives 21, a colour on itself gives 1, and
// grey 0x77 on white gives 4.48, just under the 4.5 threshold.
TEST(ContrastTest, RatiosRunFromOneToTwentyOneWhicheverColourIsTheText)
{
    const struct
    {
        OleColor first;
        OleColor second;
        double ratio;
    } cases[] = {
        {vbBlack, vbWhite, 21.0}, {vbWhite, vbWhite, 1.0}, {RGB(0x77, 0x77, 0x77), vbWhite, 4.48},
        {vbRed, vbWhite, 4.0},    {vbBlue, vbBlack, 2.44},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.01) << std::hex << c.first;
        EXPECT_NEAR(ContrastRatio(c.second, c.first), c.ratio, 0.01) << std::hex << c.first;
    }
}

// Whatever text colour TextColorOn picks for a ground must reach ReadableContrast on it, for
// plain, dark, light and grey grounds and for the system colours vbButtonFace and vbHighlight.
TEST(ContrastTest, TextOnAFloodIsBlackOrWhiteWhicheverReads)
{
    for (const OleColor ground : {vbBlue, vbRed, RGB(0, 0x40, 0), vbYellow, vbWhite,
                                  RGB(0x80, 0x80, 0x80), vbButtonFace, vbHighlight}) {
        EXPECT_GE(ContrastRatio(TextColorOn(ground), ground), ReadableContrast)
            << std::hex << ground;
    }
}

// The colours the screens give their texts and grounds.
TEST(ContrastTest, TheProgramsTextsReadOnTheirGrounds)
{
    // Raw OleColor values for the grounds and the caption colour that the pairs below reuse.
    constexpr OleColor StandardMode = 0xBDF2ED;
    constexpr OleColor KestrinMode = 0xB7A6CC;
    constexpr OleColor Caption = 0x800000;
    const struct
    {
        const char *what;
        OleColor text;
        OleColor ground;
    } cases[] = {
        {"captions in the standard mode", Caption, StandardMode},
        {"captions in the second mode", Caption, KestrinMode},
        {"choices in the standard mode", vbButtonText, StandardMode},
        {"choices in the second mode", vbButtonText, KestrinMode},
        {"backup step at log-off", vbButtonText, vbButtonFace},
        {"backup percent on its flood", TextColorOn(vbBlue), vbBlue},
        {"backup percent before the flood", vbButtonText, vbButtonFace},
        {"transfer title", vbWhite, RGB(0, 0x40, 0)},
        {"alarm text", vbYellow, 0x0000C0},
        {"error list: errors", 0xC00000, vbWindowBackground},
        {"error list: severe errors", 0x0000C0, vbWindowBackground},
        {"error list: error lines", 0xFF0000, vbWindowBackground},
        {"search and date dialogs", Caption, 0xC0FFC0},
        {"date dialog", Caption, 0xFFFFC0},
        {"log-in box", vbBlack, 0xC0FFC0},
        {"toolbar", vbButtonText, 0xC0C0C0},
        {"chosen panel", vbButtonText, 0x80FFFF},
        {"done worklist rows", vbGrayText, vbWindowBackground},
        {"disabled text box", vbGrayText, vbButtonFace},
        {"message box", vbBlack, vbWhite},
    };
    // Each text and ground pair is checked on its own, and a failure is reported by its
    // description.
    for (const auto &c : cases)
        EXPECT_GE(ContrastRatio(c.text, c.ground), ReadableContrast) << c.what;
}

// Holds one list of each kind the test checks; the form is never shown, since only the widgets'
// palettes are read.
class ListsForm : public Form
{
public:
    ListsForm()
        : Form(QStringLiteral("frmLists")), lstLevel(this, QStringLiteral("lstLevel")),
          cmbLot(this, QStringLiteral("cmbLot")), lstErrors(this, QStringLiteral("lstErrors"))
    {}

    ListBox lstLevel;
    ComboBox cmbLot;
    MList2Box lstErrors;
};

class SelectionContrastTest : public FormsFixture
{};

// The chosen line of every list reads in its selection colours, whether its window is active.
TEST_F(SelectionContrastTest, SelectedLinesReadOnTheSelectionColour)
{
    // The form is never shown. The QPointer lets the fixture's teardown unload it with every other
    // loaded form.
    QPointer<ListsForm> form = new ListsForm;
    for (Control *list :
         std::initializer_list<Control *>{&form->lstLevel, &form->cmbLot, &form->lstErrors}) {
        const QPalette palette = WidgetOf(*list)->palette();
        // Checks the highlighted text colour against the highlight colour in both the active and
        // the inactive groups, so a selection stays readable after its window loses activation.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_GE(ContrastRatio(FromQColor(palette.color(group, QPalette::HighlightedText)),
                                    FromQColor(palette.color(group, QPalette::Highlight))),
                      ReadableContrast)
                << list->Name().toStdString() << " group " << group;
        }
    }
}

} // namespace
