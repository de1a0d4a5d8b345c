/*
 * Lays out the worklist entry screen in one pass. LayOutControls first hands the Places table
 * (positions and sizes) and the Designs table (tags and help contexts) to shared design helpers.
 * It then sets fonts, alignments, list styles and fixed starting values control by control. It
 * also fills the image list from PictureKeys and gives the LIS time-out timer its interval while
 * leaving it off. The found-results header lefts and widths given here are partly replaced later,
 * when SetupFoundResLV lays them out for the entry kind.
 */
#include "worklist/frmWorklistEntry.h"

#include "session/ScreenDesign.h"

#include <iterator>

// The screen's design: where each control sits (twips, relative to its container), its fonts
// and colours, and the settings that never change while the screen lives.

namespace {

// Height of one-line labels and boxes; the patient rows step 600 twips apart (2520, 3120, 3720 …),
// so each leaves a 225-twip gap.
constexpr double FieldHeight = 375;
// Height given to the drop-down lists, a little taller than the text boxes.
constexpr double ListHeight = 405;
// Width shared by every cup number box, the dilution boxes and the adjustor lot value.
constexpr double CupWidth = 615;

// Each entry names a control, its index in a control array (-1 for a single control), then left,
// top, width and height. The four SScmdChoice buttons stack by top as indices 0, 2, 1, 3, which is
// Patient, Adjustor, Control, Verifier by their Designs tags. The four fraWorklist panels share
// one rectangle and overlap exactly. The found-results header lefts each start where the previous
// one ends, e.g. 240 + 1200 = 1440.
const ControlPlace Places[] = {
    {"lblWorklist", -1, 120, 0, 15015, 855},
    {"fraContainer", -1, 0, 840, 15255, 8895},
    {"fraEntryOptions", -1, 120, 120, 2775, 2535},
    {"chkAutoIncrement", -1, 240, 360, 2415, 615},
    {"chkSkipName", -1, 240, 1080, 2415, 615},
    {"chkSkipDemographics", -1, 240, 1800, 2415, 615},
    {"fraEntryType", -1, 120, 2760, 2775, 4815},
    {"SScmdChoice", 0, 240, 360, 2295, 975},
    {"SScmdChoice", 2, 240, 1440, 2295, 975},
    {"SScmdChoice", 1, 240, 2520, 2295, 975},
    {"SScmdChoice", 3, 240, 3600, 2295, 975},
    {"fraWorklist", 0, 3000, 120, 12135, 7455},
    {"fraWorklist", 1, 3000, 120, 12135, 7455},
    {"fraWorklist", 2, 3000, 120, 12135, 7455},
    {"fraWorklist", 3, 3000, 120, 12135, 7455},

    {"lblPatientMain", -1, 120, 360, 12015, FieldHeight},
    {"lblPatientSample", -1, 120, 1200, 3255, FieldHeight},
    {"txtPatientCupNum", -1, 3480, 1200, CupWidth, FieldHeight},
    {"chkPatientDilution", -1, 1800, 1695, 3495, 720},
    {"txtPatientDilution", -1, 5400, 1920, CupWidth, FieldHeight},
    {"lblPatientAccession", -1, 120, 2520, 3255, FieldHeight},
    {"txtPatientAccession", -1, 3480, 2520, 2895, FieldHeight},
    {"lblPatientLast", -1, 120, 3120, 3255, FieldHeight},
    {"txtPatientLast", -1, 3480, 3120, 2895, FieldHeight},
    {"lblPatientFirst", -1, 6600, 3120, 2775, FieldHeight},
    {"txtPatientFirst", -1, 9480, 3120, 2535, FieldHeight},
    {"lblPatientID", -1, 120, 3720, 3255, FieldHeight},
    {"txtPatientID", -1, 3480, 3720, 2895, FieldHeight},
    {"lblPatientSex", -1, 6600, 3720, 2775, FieldHeight},
    {"txtPatientSex", -1, 9480, 3720, FieldHeight, FieldHeight},
    {"lblPatientBirth", -1, 120, 4320, 3255, FieldHeight},
    {"txtPatientBirth", -1, 3480, 4320, 2895, FieldHeight},
    {"lblPatientDoctor", -1, 6600, 4320, 2775, FieldHeight},
    {"txtPatientPhysician", -1, 9480, 4320, 2535, FieldHeight},
    {"lblPatientComments", -1, 120, 4920, 3255, FieldHeight},
    {"txtPatientComments", -1, 3480, 4920, 8535, 975},

    {"lblControlMain", -1, 120, 360, 12015, FieldHeight},
    {"lblControlSample", -1, 360, 1200, 4695, FieldHeight},
    {"txtControlCupNum", -1, 5160, 1200, CupWidth, FieldHeight},
    {"chkControlDilution", -1, 3360, 1680, 3015, 1095},
    {"txtControlDilution", -1, 6480, 2040, CupWidth, FieldHeight},
    {"lblControlName", -1, 360, 2880, 4695, FieldHeight},
    {"cmbControlName", -1, 5160, 2880, 1935, ListHeight},
    {"lblControlLot", -1, 360, 3480, 4695, FieldHeight},
    {"cmbControlLot", -1, 5160, 3480, 1935, ListHeight},
    {"lblControlLevel", -1, 360, 4080, 4695, FieldHeight},
    {"cmbControlLevel", -1, 5160, 4080, 1935, ListHeight},

    {"lblAdjustorMain", -1, 120, 360, 12015, FieldHeight},
    {"lblAdjustorSample", -1, 360, 1200, 5055, FieldHeight},
    {"txtAdjustorCupNum", -1, 5520, 1200, CupWidth, FieldHeight},
    {"lblAdjustorTest", -1, 360, 1800, 5055, FieldHeight},
    {"cmbAdjustorTest", -1, 5520, 1800, 1935, ListHeight},
    {"lblAdjustorKit", -1, 360, 2400, 5055, FieldHeight},
    {"cmbAdjustorKitLot", -1, 5520, 2400, 1935, ListHeight},
    {"lblAdjustorLot", -1, 360, 3000, 5055, FieldHeight},
    {"lblAdjustorLotValue", -1, 5520, 3000, CupWidth, FieldHeight},
    {"lblAdjustorLevel", -1, 360, 3600, 5055, FieldHeight},
    {"cmbAdjustorLevel", -1, 5520, 3600, 1935, ListHeight},

    {"lblVerifierMain", -1, 120, 360, 12015, FieldHeight},
    {"lblVerifierSampleCup", -1, 480, 1320, 4815, FieldHeight},
    {"txtVerifierCupNum", -1, 5400, 1320, CupWidth, FieldHeight},
    {"chkVerifierDilution", -1, 3600, 1800, 2895, 855},
    {"txtVerifierDilution", -1, 6720, 2040, CupWidth, FieldHeight},
    {"lblVerifierAccession", -1, 480, 2760, 4815, FieldHeight},
    {"txtVerifierAccession", -1, 5400, 2760, 2895, FieldHeight},
    {"lblVerifierLot", -1, 480, 3360, 4815, FieldHeight},
    {"txtVerifierLot", -1, 5400, 3360, 1935, FieldHeight},
    {"lblVerifierLevel", -1, 480, 3960, 4815, FieldHeight},
    {"txtVerifierLevel", -1, 5400, 3960, 1935, FieldHeight},
    {"lblVerifierLowRange", -1, 480, 4560, 4815, FieldHeight},
    {"txtVerifierLowRange", -1, 5400, 4560, 1935, FieldHeight},
    {"lblVerifierHighRange", -1, 480, 5160, 4815, FieldHeight},
    {"txtVerifierHighRange", -1, 5400, 5160, 1935, FieldHeight},

    {"SScmdSearch", -1, 10920, 1560, 2295, 1095},
    {"SScmdPrevious", -1, 3600, 6240, 2055, 1095},
    {"SScmdNext", -1, 5760, 6240, 2055, 1095},
    {"SSCmdAdd", -1, 7920, 6240, 2055, 1095},
    {"SScmdSave", -1, 10080, 6240, 2055, 1095},
    {"SScmdDelete", -1, 12240, 6240, 2055, 1095},
    {"SScmdWorklistDisplay", -1, 120, 7680, 2775, 1095},
    {"SScmdClose", -1, 7800, 7680, 2295, 1095},

    {"SSpnlPendingLISTests", -1, 4800, 1680, 13035, FieldHeight},
    {"SSpnlLISWait", -1, 6240, 4920, 5400, 1455},
    {"KrovelCalendar1", -1, 4080, 1800, 9135, 5055},

    {"SSpnlDupSampleCupRecs", -1, 3720, 1920, 10620, 5895},
    {"lblDSCRPnlLabels", 0, 600, 240, 9375, 255},
    {"lblDSCRPnlLabels", 1, 600, 600, 9375, 255},
    {"lblDSCRPnlLabels", 2, 600, 960, 9375, 255},
    {"lblDSCRPnlLabels", 3, 600, 1320, 9375, 255},
    {"lblDSCRHeaderLabels", 0, 360, 1680, 855, FieldHeight},
    {"lblDSCRHeaderLabels", 1, 1200, 1680, 3225, FieldHeight},
    {"lblDSCRHeaderLabels", 2, 4440, 1680, 3255, FieldHeight},
    {"lblDSCRHeaderLabels", 3, 7680, 1680, 2535, FieldHeight},
    {"lstvDupSampleCupRecs", -1, 360, 2040, 9855, 2100},
    {"SScmdDSCROK", -1, 4320, 4440, 2055, 1095},

    {"SSpnlFoundRes", -1, 3600, 2760, 10815, 5895},
    {"lblFoundResPnlLabels", 0, 240, 240, 10335, 255},
    {"lblFoundResPnlLabels", 1, 240, 600, 10335, 255},
    {"lblFoundResPnlLabels", 2, 240, 960, 10335, 255},
    {"lblFoundResHeaderLabels", 0, 240, 1320, 1200, FieldHeight},
    {"lblFoundResHeaderLabels", 1, 1440, 1320, 2570, FieldHeight},
    {"lblFoundResHeaderLabels", 2, 4010, 1320, 3500, FieldHeight},
    {"lblFoundResHeaderLabels", 3, 7510, 1320, 3080, FieldHeight},
    {"lstvFoundResults", -1, 240, 1695, 10350, 2880},
    {"SScmdFoundResOK", -1, 2880, 4680, 2055, 1095},
    {"SScmdFoundResCancel", -1, 5880, 4680, 2055, 1095},
};

// Tags (also the picture keys) and help contexts of the design.
const ControlDesign Designs[] = {
    {"SScmdChoice", 0, "Patient", 6},
    {"SScmdChoice", 1, "Control", 8},
    {"SScmdChoice", 2, "Adjustor", 7},
    {"SScmdChoice", 3, "Verifier", 9},
    {"fraWorklist", 0, "Patient", 0},
    {"fraWorklist", 1, "Control", 0},
    {"fraWorklist", 2, "Adjustor", 0},
    {"fraWorklist", 3, "Verifier", 0},
    {"SScmdSearch", -1, "Search", 5},
    {"SScmdPrevious", -1, "Previous", 0},
    {"SScmdNext", -1, "Next", 0},
    {"SSCmdAdd", -1, "Add", 0},
    {"SScmdSave", -1, "Save", 0},
    {"SScmdDelete", -1, "Delete", 0},
    {"SScmdWorklistDisplay", -1, "DisplayWorklist", 0},
    {"SScmdClose", -1, "Close", 0},
    {"chkAutoIncrement", -1, "", 70},
    {"chkSkipName", -1, "", 71},
    {"chkSkipDemographics", -1, "", 72},
    {"txtPatientDilution", -1, "", 4},
    {"txtControlDilution", -1, "", 4},
    {"txtVerifierDilution", -1, "", 4},
    {"chkPatientDilution", -1, "", 4},
    {"chkControlDilution", -1, "", 4},
    {"chkVerifierDilution", -1, "", 4},
};

// Each non-empty tag in Designs has its key here, so every picture key a control carries has an
// image.
const char *const PictureKeys[] = {"Patient", "Adjustor", "Control",  "Verifier", "DisplayWorklist",
                                   "Close",   "Search",   "Previous", "Next",     "Add",
                                   "Save",    "Delete"};

constexpr OleColor CaptionColor = 0x800000;

} // namespace

void frmWorklistEntry::LayOutControls()
{
    ApplyScreenDesign(*this, Places, CaptionColor);
    ApplyTagsAndHelp(*this, Designs);

    // The screen title is the only control in a 36-point serif face; the four panel titles share
    // 15.75-point Arial and are centred.
    SetDesignFont(lblWorklist.Font(), "Times New Roman", 36);
    lblWorklist.setAlignment(vbCenter);
    for (Label *title : {&lblPatientMain, &lblControlMain, &lblAdjustorMain, &lblVerifierMain}) {
        SetDesignFont(title->Font(), "Arial", 15.75);
        title->setAlignment(vbCenter);
    }
    // Field captions are right-justified against the boxes they name, which start just past them;
    // e.g. lblPatientSample ends at 120 + 3255 = 3375 and txtPatientCupNum starts at 3480.
    for (Label *label :
         {&lblPatientSample,   &lblPatientAccession, &lblPatientLast,       &lblPatientFirst,
          &lblPatientID,       &lblPatientSex,       &lblPatientBirth,      &lblPatientDoctor,
          &lblPatientComments, &lblControlSample,    &lblControlName,       &lblControlLot,
          &lblControlLevel,    &lblAdjustorSample,   &lblAdjustorTest,      &lblAdjustorKit,
          &lblAdjustorLot,     &lblAdjustorLevel,    &lblVerifierSampleCup, &lblVerifierAccession,
          &lblVerifierLot,     &lblVerifierLevel,    &lblVerifierLowRange,  &lblVerifierHighRange})
        label->setAlignment(vbRightJustify);

    // The outer container draws no border, and the kind panels lose their captions; each panel's
    // heading is its Main label instead.
    fraContainer.setBorderStyle(0);
    for (Frame &panel : fraWorklist)
        panel.setCaption(QString());
    // Both skip options start disabled.
    chkSkipName.setEnabled(false);
    chkSkipDemographics.setEnabled(false);

    // Whether the comments box takes several lines follows the field rules, not the design.
    txtPatientComments.setMultiLine(EntryFieldTakesLines(EntryField::Comments));
    // Cup and dilution numbers are right-aligned, as numbers usually are.
    for (TextBox *box :
         {&txtPatientCupNum, &txtPatientDilution, &txtControlCupNum, &txtControlDilution,
          &txtAdjustorCupNum, &txtVerifierCupNum, &txtVerifierDilution})
        box->setAlignment(vbRightJustify);
    // Each dilution box starts at 1 and disabled, next to its dilution check box.
    for (TextBox *box : {&txtPatientDilution, &txtControlDilution, &txtVerifierDilution}) {
        box->setText(QStringLiteral("1"));
        box->setEnabled(false);
    }
    // Each list is a drop-down list, so only listed values can be chosen. All are sorted except
    // the adjustor levels, which keep the order they are added in.
    for (ComboBox *list : {&cmbControlName, &cmbControlLot, &cmbControlLevel, &cmbAdjustorTest,
                           &cmbAdjustorKitLot, &cmbAdjustorLevel}) {
        list->setStyle(vbComboDropdownList);
        list->setSorted(list != &cmbAdjustorLevel);
    }
    // The adjustor lot is shown, not typed: it is a bordered, opaque label styled as a value box,
    // in window colours.
    lblAdjustorLotValue.setBorderStyle(1);
    lblAdjustorLotValue.setValueBox(true);
    lblAdjustorLotValue.setBackStyle(vbOpaque);
    lblAdjustorLotValue.setBackColor(vbWindowBackground);
    lblAdjustorLotValue.setForeColor(vbBlack);

    for (Label &line : lblDSCRPnlLabels)
        line.setAlignment(vbCenter);
    // Bordered, centred header labels stand in for the lists' own column headers, which are hidden
    // below.
    for (Label &header : lblDSCRHeaderLabels) {
        header.setAlignment(vbCenter);
        header.setBorderStyle(1);
    }
    // The found-results lines and headers get the same treatment as the duplicate-cup ones above.
    for (Label &line : lblFoundResPnlLabels)
        line.setAlignment(vbCenter);
    for (Label &header : lblFoundResHeaderLabels) {
        header.setAlignment(vbCenter);
        header.setBorderStyle(1);
    }
    // The labels above the lists are their headers.
    for (ListView *list : {&lstvDupSampleCupRecs, &lstvFoundResults}) {
        // FullRowSelect lets a click anywhere in a row pick it. With HideSelection false, the
        // chosen row stays marked when the list loses focus, e.g. while OK is being pressed.
        list->setHideColumnHeaders(true);
        list->setFullRowSelect(true);
        list->setHideSelection(false);
    }

    // Each picture is registered under its key and loaded from worklist/<key>.png, e.g. Save from
    // worklist/Save.png.
    for (const char *sKey : PictureKeys)
        imgListWorklist.Add(QString::fromLatin1(sKey),
                            QStringLiteral("worklist/%1.png").arg(QLatin1String(sKey)));
    // The LIS time-out timer stays off until AskHost starts a host query; 30000 ms gives the host
    // thirty seconds before tmrLISTO_Timer ends the wait.
    tmrLISTO.setEnabled(false);
    tmrLISTO.setInterval(30000);
}
