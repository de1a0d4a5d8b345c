/*
 * Gives the review screen its static texts and its right-click help. LoadCaptions applies one
 * table whose entries name a control, its array index (-1 for a single control) and a dialog text
 * number. It then applies a second table whose controls get empty captions. ConnectRightClickHelp
 * gives three controls a help context and a handler that shows it.
 */
#include "results/frmReviewResults.h"

#include "dialogs/DialogTexts.h"
#include "session/ScreenDesign.h"
#include "session/ScreenToolBar.h"

// The captions, looked up once per load, and the help a right click offers.

namespace {

// Array controls repeat their name once per index. The label indices of each sample frame match
// the indices LayOutControls gives that frame's labels, which is why the numbering skips between
// frames.
const CaptionText Captions[] = {
    {"lblFormTitle", -1, 1153},
    {"fraDateTimeRangeSelector", -1, 163},
    {"SScmdDateAndTimeRange", -1, 162},
    {"SScmdTraverseChoice", 0, 419},
    {"SScmdTraverseChoice", 1, 342},
    {"fraResultTypeSelector", -1, 458},
    {"SSpnlResultChoice", 0, 72},
    {"SSpnlResultChoice", 1, 385},
    {"SSpnlResultChoice", 2, 1154},
    {"SSpnlResultChoice", 3, 1155},
    {"SSpnlResultChoice", 4, 597},
    // The patient frame.
    {"lblSampleInfoLabels", 0, 474},
    {"lblSampleInfoLabels", 1, 394},
    {"lblSampleInfoLabels", 2, 396},
    {"lblSampleInfoLabels", 3, 97},
    {"lblSampleInfoLabels", 4, 119},
    {"lblSampleInfoLabels", 5, 188},
    {"lblSampleInfoLabels", 6, 31},
    {"lblSampleInfoLabels", 7, 391},
    {"lblSampleInfoLabels", 8, 404},
    {"lblSampleInfoLabels", 9, 443},
    // The adjustor frame.
    {"lblSampleInfoLabels", 12, 188},
    {"lblSampleInfoLabels", 13, 474},
    {"lblSampleInfoLabels", 14, 540},
    {"lblSampleInfoLabels", 15, 65},
    {"lblSampleInfoLabels", 16, 62},
    {"lblSampleInfoLabels", 17, 59},
    // The control frame.
    {"lblSampleInfoLabels", 19, 188},
    {"lblSampleInfoLabels", 20, 474},
    {"lblSampleInfoLabels", 21, 136},
    {"lblSampleInfoLabels", 22, 134},
    {"lblSampleInfoLabels", 23, 143},
    {"lblSampleInfoLabels", 24, 130},
    {"lblSampleInfoLabels", 25, 227},
    {"lblSampleInfoLabels", 26, 1158},
    // The verifier frame.
    {"lblSampleInfoLabels", 29, 188},
    {"lblSampleInfoLabels", 30, 474},
    {"lblSampleInfoLabels", 31, 31},
    {"lblSampleInfoLabels", 32, 604},
    {"lblSampleInfoLabels", 33, 601},
    {"lblSampleInfoLabels", 34, 443},
    {"lblSampleReadLabel", -1, 477},
    {"SScmdSearch", -1, 485},
    {"SScmdPrint", -1, 1160},
    {"SScmdClose", -1, 112},
    {"SScmdFoundResCancel", -1, 102},
    {"SScmdFoundResOK", -1, 373},
};

// Given their captions by the sample display.
const CaptionText EmptiedCaptions[] = {
    {"fraTraversalSelector", -1, 0},  {"fraSampleDisplay", 0, 0},
    {"fraResultsDisplay", -1, 0},     {"lblResultsHeaderLabels", 0, 0},
    {"lblResultsHeaderLabels", 1, 0}, {"lblResultsHeaderLabels", 2, 0},
    {"lblResultsHeaderLabels", 3, 0}, {"lblResultsHeaderLabels", 4, 0},
    {"lblResultsHeaderLabels", 5, 0}, {"lblResultsHeaderLabels", 6, 0},
};

// Help topics of the screen's controls.
constexpr qint32 DateRangeHelp = 19;
constexpr qint32 SearchHelp = 22;
constexpr qint32 RangesHelp = 73;

} // namespace

void frmReviewResults::LoadCaptions()
{
    PassOn("LoadCaptions", [this] {
        ApplyCaptions(*this, Captions, &DialogText);
        // Any text number in this table is ignored: each caption is set to an empty string, so
        // these frames and headers stand blank until they are set elsewhere.
        ApplyCaptions(*this, EmptiedCaptions, [](qint32) { return QString(); });
    });
}

void frmReviewResults::ConnectRightClickHelp()
{
    // Each control's help topic is stored on the control itself and read again at each click, so a
    // later change to its HelpContextID changes the help shown.
    const std::pair<Control *, qint32> helped[] = {
        {&SScmdDateAndTimeRange, DateRangeHelp},
        {&SScmdSearch, SearchHelp},
        {&lstvRefRanges, RangesHelp},
    };
    for (const auto &[control, lHelpContext] : helped) {
        control->setHelpContextID(lHelpContext);
        // The connection's context is the screen, so the handler goes away with the screen.
        connect(control, &Control::MouseDown, this,
                [this, control](qint16 Button, qint16, float, float) {
                    // Button is a mask of pressed buttons, so the right button is tested as a bit;
                    // a left or middle press alone does nothing.
                    if ((Button & vbRightButton) != 0)
                        SessionToolBar().PopupHelp(*this, control->HelpContextID());
                });
    }
}
