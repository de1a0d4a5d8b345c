/*
 * Sets up the diagnostics screen's look. LayOutControls places every control from the Places
 * table, sets fonts and word wrap, hides whatever is only shown later, and tags the buttons.
 * LoadPictures then gives each tagged button the picture its tag names, so the tags must be set
 * before the pictures are loaded. LoadCaptions fills the captions from the session string table.
 * Element 0 of the diagnostics and system-configuration panel arrays becomes a hidden pattern, and
 * the panels that ShowProgramPanels adds copy its font.
 */
#include "service/frmDiagnostics.h"

#include "components/StringTable.h"
#include "service/ProgramPanelLayout.h"
#include "session/ScreenDesign.h"
#include "session/SessionObjects.h"

// The screen's design: where each control sits (twips, relative to its container), its fonts,
// pictures and captions.

namespace {

// Width of the Close, Run and View buttons. The three Run buttons and the View elements share
// ButtonTop, so they stand in one row.
constexpr double ButtonSide = 1815;
constexpr double ButtonHeight = 1215;
constexpr double ButtonTop = 8040;
constexpr double PageButtonWidth = 1935;
constexpr double PageButtonHeight = 615;

// An array control's entries carry their element index; any other control carries -1. The four
// numbers are position then size, as the width and height constants show. Only groups 1 and 2 have
// page labels and page buttons. The common group's seven panels are placed here, while the other
// groups' panels are placed by ProgramPanelLayout.
const ControlPlace Places[] = {
    {"fraOptions", -1, 1080, 9840, 11415, 1335},
    {"SSpnlTypeOption", 0, 240, 360, 3495, 735},
    {"SSpnlTypeOption", 1, 3960, 360, 3495, 735},
    {"SSpnlTypeOption", 2, 7680, 360, 3495, 735},
    {"SScmdClose", -1, 12840, 9960, ButtonSide, ButtonHeight},
    {"fraDisplay", 0, 240, 120, 14715, 9615},
    {"fraDisplay", 1, 240, 120, 14715, 9615},
    {"fraDisplay", 2, 240, 120, 14715, 9615},
    {"lblCommonMain", -1, 120, 240, 14475, 960},
    {"lblDiagnosticsMain", -1, 120, 240, 14475, 960},
    {"lblSysConfigMain", -1, 120, 240, 14475, 960},
    {"fraCommonDescription", -1, 360, 7800, 10095, 1575},
    {"FraDiagDescription", -1, 360, 7800, 10095, 1575},
    {"fraSysConfigDescription", -1, 360, 7800, 9975, 1575},
    {"lblCommonDescription", -1, 120, 360, 9855, 1095},
    {"lblDiagnosticsDescription", -1, 120, 360, 9855, 1095},
    {"lblSysConfigDescription", -1, 120, 360, 9735, 1095},
    {"SSpnlCommonPrograms", 0, 5400, 2160, 1815, 735},
    {"SSpnlCommonPrograms", 1, 5400, 3240, 1815, 735},
    {"SSpnlCommonPrograms", 2, 5400, 4320, 1815, 735},
    {"SSpnlCommonPrograms", 3, 5400, 5400, 1815, 735},
    {"SSpnlCommonPrograms", 4, 7680, 2160, 1815, 735},
    {"SSpnlCommonPrograms", 5, 7680, 3240, 1815, 735},
    {"SSpnlCommonPrograms", 6, 7680, 4320, 1815, 735},
    {"SScmdRunCommon", -1, 12720, ButtonTop, ButtonSide, ButtonHeight},
    {"SScmdRunDiagnostics", -1, 12720, ButtonTop, ButtonSide, ButtonHeight},
    {"SScmdRunSysConfig", -1, 12720, ButtonTop, ButtonSide, ButtonHeight},
    {"SSCommandView", 0, 10680, ButtonTop, ButtonSide, ButtonHeight},
    {"SSCommandView", 1, 10680, ButtonTop, ButtonSide, ButtonHeight},
    {"SSCommandView", 2, 10680, ButtonTop, ButtonSide, ButtonHeight},
    {"lblPage", 1, 360, 480, 3495, 375},
    {"lblPage", 2, 360, 480, 3495, 375},
    {"SScmdPreviousPage", 1, 10440, 360, PageButtonWidth, PageButtonHeight},
    {"SScmdPreviousPage", 2, 10440, 360, PageButtonWidth, PageButtonHeight},
    {"SScmdNextPage", 1, 12480, 360, PageButtonWidth, PageButtonHeight},
    {"SScmdNextPage", 2, 12480, 360, PageButtonWidth, PageButtonHeight},
};

// Each entry ties a control, or one of its elements, to a string-table text number that
// LoadCaptions looks up. Each group title shares its text with the option panel of the same group.
const CaptionText Captions[] = {
    {"lblCommonMain", -1, 121},
    {"SSpnlTypeOption", 0, 121},
    {"lblDiagnosticsMain", -1, 185},
    {"SSpnlTypeOption", 1, 185},
    {"lblSysConfigMain", -1, 529},
    {"SSpnlTypeOption", 2, 529},
    {"fraCommonDescription", -1, 427},
    {"FraDiagDescription", -1, 427},
    {"fraSysConfigDescription", -1, 427},
    {"fraOptions", -1, 428},
    {"SScmdClose", -1, 112},
    {"SSCommandView", 0, 609},
    {"SSCommandView", 1, 609},
    {"SSCommandView", 2, 609},
    {"SScmdRunCommon", -1, 468},
    {"SScmdRunDiagnostics", -1, 468},
    {"SScmdRunSysConfig", -1, 468},
    {"SScmdPreviousPage", 1, 419},
    {"SScmdPreviousPage", 2, 419},
    {"SScmdNextPage", 1, 342},
    {"SScmdNextPage", 2, 342},
};

// The captions of the common program panels, taken by element index. Places gives
// SSpnlCommonPrograms elements 0 to 6, one for each name here, so the two must keep the same
// length.
const char *const CommonPrograms[] = {"PRIME",   "PROBANGL", "PROBETST", "PRBCLEAN",
                                      "SCHANGE", "WATERTPM", "WATERTST"};

constexpr OleColor CaptionColor = 0x800000;

} // namespace

void frmDiagnostics::LayOutControls()
{
    ApplyScreenDesign(*this, Places, CaptionColor);
    // The three group titles get a 36-point font and centred text.
    for (Label *title : {&lblCommonMain, &lblDiagnosticsMain, &lblSysConfigMain}) {
        SetDesignFont(title->Font(), "Times New Roman", 36);
        title->setAlignment(vbCenter);
    }
    for (Label *description :
         {&lblCommonDescription, &lblDiagnosticsDescription, &lblSysConfigDescription})
        description->setWordWrap(true);
    // All three group frames start hidden.
    for (Frame &frame : fraDisplay)
        frame.setVisible(false);
    // Each panel's element index picks its caption, so element 3 shows "PROBETST".
    for (SSPanel &panel : SSpnlCommonPrograms)
        panel.setCaption(QString::fromLatin1(CommonPrograms[panel.Index()]));
    // Element 0 of each paged group is moved to the first row and hidden. It stays as the pattern
    // whose font the added panels copy. It never shows a program, because LayOutPage counts
    // elements from 1.
    for (ControlArray<SSPanel> *panels : {&SSpnlDiagPrograms, &SSpnlSysConfigPrograms}) {
        SSPanel &pattern = (*panels)[0];
        pattern.Move(0, ProgramPanelLayout::FirstTop, ProgramPanelLayout::PanelWidth,
                     ProgramPanelLayout::PanelHeight);
        pattern.setVisible(false);
    }
    // The paging controls start hidden. ShowProgramPanels shows them only when a group has more
    // than one page.
    for (qint16 group = 1; group <= 2; ++group) {
        SScmdPreviousPage[group].setVisible(false);
        SScmdNextPage[group].setVisible(false);
        lblPage[group].setVisible(false);
    }
    // The tags also serve as the keys LoadPictures uses in imgListDiagnostics, so they must match
    // the names added there.
    SScmdClose.setTag(QStringLiteral("Close"));
    for (SSCommand *run : {&SScmdRunCommon, &SScmdRunDiagnostics, &SScmdRunSysConfig})
        run->setTag(QStringLiteral("Run"));
    for (SSCommand &view : SSCommandView)
        view.setTag(QStringLiteral("VIEW"));
}

void frmDiagnostics::LoadPictures()
{
    imgListDiagnostics.Add(QStringLiteral("Close"), QStringLiteral("worklist/Close.png"));
    imgListDiagnostics.Add(QStringLiteral("Run"), QStringLiteral("service/Run.png"));
    imgListDiagnostics.Add(QStringLiteral("VIEW"), QStringLiteral("service/VIEW.png"));
    // Only SSCommand buttons with a non-empty tag get a picture. Buttons left untagged keep none.
    for (ControlBase *base : Controls()) {
        auto *button = qobject_cast<SSCommand *>(base);
        if (button && !button->Tag().isEmpty())
            button->setPicture(imgListDiagnostics.Picture(button->Tag()));
    }
}

void frmDiagnostics::LoadCaptions()
{
    const StringTable &strings = SessionStringTable();
    // Each caption's text number is looked up in the session table; the lambda holds that table by
    // reference.
    ApplyCaptions(*this, Captions, [&strings](qint32 lText) { return strings.GetString(lText); });
}
