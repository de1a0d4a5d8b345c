/*
 * Sets up the screen's fixed design. LayOutControls sizes the form and applies Places, which gives
 * each named control its position and size by name and array index (-1 when the control is not an
 * array). It then applies Designs, which gives tags and help contexts, and loads the button
 * pictures keyed by those tags. It sets fonts, alignments, maximum lengths and list styles, lays
 * the picker buttons out in grids, and ends with the pickers, the calendar and the rule buttons
 * hidden. PlaceOnScreen then fits the form to the screen, below the session toolbar unless the
 * screen was opened from the startup screen.
 */
#include "qc/frmControlEntry.h"

#include "platform/controls/Screen.h"
#include "session/ScreenDesign.h"
#include "session/ScreenToolBar.h"

// The screen's design: where each control sits (twips, relative to its container), its fonts,
// tags, help contexts and the settings that never change while the screen lives.

namespace {

// Height of every one-line box and label in Places.
constexpr double FieldHeight = 405;
constexpr double LabelLeft = 120;
// Width of the identification labels; the target labels use 2400.
constexpr double LabelWidth = 2880;
// A target label spans 120 to 120 + 2400 = 2520, so its value box starts 120 later at 2640 and
// ends at 2640 + 1935 = 4575, inside the 4755-wide fraEditTargetValues.
constexpr double ValueLeft = 2640;
constexpr double ValueWidth = 1935;
// The tab control starts below the title strip, so the title is not hidden behind its tabs. The
// rule buttons lie where Delete and Save lie on the first tab.
constexpr double TabTop = 1095;
// The rule buttons are placed relative to the tab control, so TabTop is subtracted: 8400 - 1095 =
// 7305 inside the tab puts them at 8400 on the form, the top of Delete and Save.
constexpr double RuleButtonTop = 8400 - TabTop;

// Each entry is name, array index or -1, left, top, width, height; fraControlEdit rows step down
// by 600 and SSpnlAction rows by 1080.
const ControlPlace Places[] = {
    // The title strip spans the screen, so the title stands centred like every screen's title.
    {"fraMain", -1, 0, 0, 15360, 1095},
    {"lblTitle", -1, 0, 120, 15360, 855},
    {"SStabControlEntry", -1, 120, TabTop, 14775, 8640},
    {"SScmdDeleteCancel", -1, 1920, 8400, 3375, 1095},
    {"SScmdSave", -1, 5880, 8400, 3375, 1095},
    {"SScmdClose", -1, 9840, 8400, 3375, 1095},
    {"KrovelCalendar1", -1, 4080, 2520, 6495, 5655},
    {"SSpnlControlTest", -1, 240, 360, 14775, 9375},
    {"lblAddControlTest", -1, 4320, 360, 6255, 495},
    {"SScmdCancelControlTest", -1, 6480, 8040, 1815, 735},

    {"fraControlIdentification", -1, 280, 360, 8895, 6015},
    {"fraControlEdit", 0, 3120, 840, 2535, 615},
    {"fraControlEdit", 1, 3120, 1440, 2535, 615},
    {"fraControlEdit", 2, 3120, 2040, 2535, 615},
    {"fraControlEdit", 3, 3120, 2640, 2535, 615},
    {"cboControlName", -1, 120, 60, 2295, FieldHeight},
    {"txtIDName", -1, 120, 60, 2295, FieldHeight},
    {"txtIDSource", -1, 120, 60, 2295, FieldHeight},
    {"cboControlLot", -1, 120, 60, 2295, FieldHeight},
    {"txtIDLot", -1, 120, 60, 2295, FieldHeight},
    {"txtIDExpiration", -1, 120, 60, 2295, FieldHeight},
    {"cboControlTest", -1, 3240, 3360, 2295, FieldHeight},
    {"txtIDTest", -1, 3240, 3360, 2295, FieldHeight},
    {"lstLevel", -1, 3240, 3960, 1695, 1200},
    {"lstEditLevel", -1, 3240, 3960, 1695, 1200},
    {"lblIDName", -1, 120, 960, LabelWidth, FieldHeight},
    {"lblIDSource", -1, 120, 1560, LabelWidth, FieldHeight},
    {"lblIDLot", -1, 120, 2160, LabelWidth, FieldHeight},
    {"lblIDExpiration", -1, 120, 2760, LabelWidth, FieldHeight},
    {"lblIDTest", -1, 120, 3360, LabelWidth, FieldHeight},
    {"lblIDLevel", -1, 120, 3960, LabelWidth, FieldHeight},
    {"SSpnlAction", 0, 6000, 960, 2535, 735},
    {"SSpnlAction", 1, 6000, 2040, 2535, 735},
    {"SSpnlAction", 2, 6000, 3120, 2535, 735},
    {"SSpnlAction", 3, 6000, 4200, 2535, 735},

    {"fraLevelData", -1, 9500, 360, 5115, 6015},
    {"fraTargetValues", -1, 120, 360, 4875, 5535},
    {"fraEditTargetValues", -1, 180, 720, 4755, 5115},
    {"lblReportingUnits", -1, LabelLeft, 0, 2400, FieldHeight},
    {"lblUnitsValue", -1, ValueLeft, 0, ValueWidth, FieldHeight},
    {"lblMean", -1, LabelLeft, 600, 2400, FieldHeight},
    {"txtMean", -1, ValueLeft, 600, ValueWidth, FieldHeight},
    {"lblSD", -1, LabelLeft, 1200, 2400, FieldHeight},
    {"txtSD", -1, ValueLeft, 1200, ValueWidth, FieldHeight},
    {"lblSDMultiplier", -1, LabelLeft, 1800, 2400, FieldHeight},
    {"txtSDMultiplier", -1, ValueLeft, 1800, ValueWidth, FieldHeight},
    {"lblLowLimit", -1, LabelLeft, 2400, 2400, FieldHeight},
    {"txtLowLimit", -1, ValueLeft, 2400, ValueWidth, FieldHeight},
    {"lblHighLimit", -1, LabelLeft, 3000, 2400, FieldHeight},
    {"txtHighLimit", -1, ValueLeft, 3000, ValueWidth, FieldHeight},
    {"SScmdCalculateLimits", -1, 360, 3600, 3855, 735},
    {"chkQC", -1, 360, 4440, 4095, 495},
    {"SSpnlControlLevel", -1, 5040, 1560, 5460, 5655},
    {"lblAddControlLevel", -1, 240, 120, 5055, 975},
    {"SScmdCancelControlLevel", -1, 1920, 4560, 1695, 735},

    {"fraQCRule", -1, 2560, 780, 9735, 5935},
    {"lblTestName", -1, 1600, 800, 3995, 255},
    {"cboTestNames", -1, 5900, 800, 1600, FieldHeight},
    {"fraRuleSelection", -1, 1200, 1440, 7260, 3540},
    {"optRule", 0, 480, 720, 6435, 315},
    {"optRule", 1, 480, 1440, 6195, 315},
    {"optRule", 2, 480, 2160, 6315, 315},
    {"optRule", 3, 480, 2880, 6195, 315},
    {"lblNumControl", -1, 1605, 5280, 3990, 255},
    {"cboNumControls", -1, 6000, 5280, 1600, FieldHeight},
    {"SScmdRuleCancel", -1, 1800, RuleButtonTop, 3375, 1095},
    {"SSCmdRuleSave", -1, 5760, RuleButtonTop, 3375, 1095},
};

// Tags (also the picture keys) and help contexts of the design.
const ControlDesign Designs[] = {
    {"SScmdClose", -1, "Close", 0},
    {"SScmdDeleteCancel", -1, "Delete", 83},
    {"SScmdSave", -1, "Save", 82},
    {"SScmdRuleCancel", -1, "Delete", 83},
    {"SSCmdRuleSave", -1, "Save", 82},
    // The QC rules tab has a topic of its own.
    {"SStabControlEntry", -1, "", 151},
    {"txtIDName", -1, "", 76},
    {"txtIDSource", -1, "", 77},
    {"txtIDLot", -1, "", 78},
    {"txtIDExpiration", -1, "", 79},
    {"txtIDTest", -1, "", 80},
    {"lstEditLevel", -1, "", 81},
    {"lstLevel", -1, "", 81},
    {"txtMean", -1, "", 84},
    {"txtSD", -1, "", 85},
    {"txtSDMultiplier", -1, "", 86},
    {"txtLowLimit", -1, "", 87},
    {"txtHighLimit", -1, "", 88},
    {"SScmdCalculateLimits", -1, "", 89},
    {"SSpnlAction", 0, "", 75},
    {"SSpnlAction", 1, "", 74},
    {"SSpnlAction", 2, "", 25},
    {"SSpnlAction", 3, "", 26},
};

constexpr OleColor CaptionColor = 0x800000;
constexpr qint32 ScreenHelpContext = 24;
// Lengths for name, source and lot, in that order; LayOutControls pairs them by index with its
// identification array.
constexpr qint32 IdentificationMaxLengths[] = {10, 20, 8};
// Applies to mean, SD and multiplier only; the limit boxes have no cap.
constexpr qint32 LevelValueMaxLength = 6;
constexpr double TestButtonLeft = 480;
constexpr double TestButtonTop = 1080;
constexpr double TestButtonStepX = 1560;
constexpr double TestButtonStepY = 840;
constexpr double TestButtonWidth = 1335;
constexpr double TestButtonHeight = 615;
// Button i sits in column i % 9 and row i / 9. For i = 10 that is column 1, row 1: left 480 + 1560
// = 2040 and top 1080 + 840 = 1920.
constexpr qint16 TestButtonsPerRow = 9;
constexpr double LevelButtonLeft = 600;
constexpr double LevelButtonTop = 1320;
constexpr double LevelButtonStepX = 1560;
constexpr double LevelButtonStepY = 1080;
constexpr double LevelButtonWidth = 1215;
constexpr double LevelButtonHeight = 735;
// For i = 4: column 1, row 1, left 600 + 1560 = 2160, top 1320 + 1080 = 2400, and caption "5".
constexpr qint16 LevelButtonsPerRow = 3;

} // namespace

void frmControlEntry::LayOutControls()
{
    // The form is set to its design size before Places is applied; PlaceOnScreen later resizes it.
    Move(0, 0, 15330, 9975);
    setHelpContextID(ScreenHelpContext);
    // Places runs before the settings below, which override anything it sets for the same
    // controls.
    ApplyScreenDesign(*this, Places, CaptionColor);
    ApplyTagsAndHelp(*this, Designs);
    // The picture keys match the tags given in Designs, so each command button's tag names its
    // picture.
    for (const char *sKey : {"Close", "Delete", "Save"})
        imglstControlEntry.Add(QString::fromLatin1(sKey),
                               QStringLiteral("worklist/%1.png").arg(QLatin1String(sKey)));

    fraMain.setBorderStyle(0);
    SetDesignFont(lblTitle.Font(), "Times New Roman", 36);
    lblTitle.setAlignment(vbCenter);
    for (Frame &frame : fraControlEdit)
        frame.setBorderStyle(0);
    fraEditTargetValues.setBorderStyle(0);
    for (Label *label : {&lblIDName, &lblIDSource, &lblIDLot, &lblIDExpiration, &lblIDTest,
                         &lblIDLevel, &lblReportingUnits, &lblMean, &lblSD, &lblSDMultiplier,
                         &lblLowLimit, &lblHighLimit, &lblTestName, &lblNumControl})
        label->setAlignment(vbRightJustify);
    TextBox *identification[] = {&txtIDName, &txtIDSource, &txtIDLot};
    // The identification array and IdentificationMaxLengths must keep the same length and order.
    for (std::size_t i = 0; i < std::size(identification); ++i)
        identification[i]->setMaxLength(IdentificationMaxLengths[i]);
    for (TextBox *box : {&txtMean, &txtSD, &txtSDMultiplier, &txtLowLimit, &txtHighLimit})
        box->setAlignment(vbRightJustify);
    for (TextBox *box : {&txtMean, &txtSD, &txtSDMultiplier})
        box->setMaxLength(LevelValueMaxLength);
    for (ComboBox *list :
         {&cboControlName, &cboControlLot, &cboControlTest, &cboTestNames, &cboNumControls}) {
        list->setStyle(vbComboDropdownList);
        // Sorted lists reorder new items, which is why the fill loops read NewIndex after each
        // AddItem.
        list->setSorted(true);
    }
    for (ListBox *list : {&lstLevel, &lstEditLevel})
        list->setSorted(true);

    for (SSPanel &button : SSpnlControlTests) {
        const qint16 i = button.Index();
        button.Move(TestButtonLeft + TestButtonStepX * (i % TestButtonsPerRow),
                    TestButtonTop + TestButtonStepY * (i / TestButtonsPerRow), TestButtonWidth,
                    TestButtonHeight);
    }
    for (SSPanel &button : SSpnlControlLevels) {
        const qint16 i = button.Index();
        button.Move(LevelButtonLeft + LevelButtonStepX * (i % LevelButtonsPerRow),
                    LevelButtonTop + LevelButtonStepY * (i / LevelButtonsPerRow), LevelButtonWidth,
                    LevelButtonHeight);
        // The caption is the level number: SSpnlControlLevels_Click reads it with toInt, and
        // LevelSelectSetup compares it with lstLevel.
        button.setCaption(QString::number(i + 1));
    }
    for (Label *title : {&lblAddControlTest, &lblAddControlLevel}) {
        SetDesignFont(title->Font(), "Arial", 18);
        title->setAlignment(vbCenter);
    }
    SSpnlControlTest.setVisible(false);
    SSpnlControlLevel.setVisible(false);
    KrovelCalendar1.setVisible(false);
    SScmdRuleCancel.setVisible(false);
    SSCmdRuleSave.setVisible(false);
    // The first rule option is chosen so the rules tab opens with one option set.
    optRule[0].setValue(true);
}

void frmControlEntry::PlaceOnScreen()
{
    if (m_bFromStartupScreen) {
        // Opened from the startup screen, the form covers the whole screen.
        Move(0, 0, Screen::Width(), Screen::Height());
        return;
    }
    const double toolbarHeight = SessionToolBar().Height();
    // Otherwise it starts below the toolbar; for example, with a 1000-twip toolbar the form's top
    // is 1000 and its height is the screen's height minus 1000.
    Move(0, toolbarHeight, Screen::Width(), Screen::Height() - toolbarHeight);
}
