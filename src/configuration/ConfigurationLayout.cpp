/*
 * Lays out the configuration screen once. LayOutControls places every control listed in Places,
 * then loads each PictureKeys image into imgListConfigurations. Next it stores a picture key as
 * the tag of each control that Pictures names. It then positions the control arrays and page
 * frames in code and sets fonts, alignments, lengths and list styles. ShowButtonPictures relies on
 * that earlier step: it reads the tags back as image keys. For that reason it must run after
 * LayOutControls has filled the image list and set the tags.
 */
#include "configuration/frmConfiguration.h"

#include "session/ScreenDesign.h"

// The screen's design: where each control sits (twips, relative to its container), its fonts
// and colours, and the settings that never change while the screen lives.

namespace {

// Height of a one-line label, text box or check box.
constexpr double BoxHeight = 375;
// The LIS page's result-form frames, two choices high.
constexpr double FormFrameHeight = 975;
// Two rows inside a form frame. The second starts at 285 + 330 = 615 and ends at 945, inside the
// frame's 975.
constexpr double FormRowHeight = 330;
constexpr double FirstFormRow = 285;
constexpr double SecondFormRow = 615;
// Height of a drop-down list and of every assay range and limit box.
constexpr double ListHeight = 405;
// Width of each page title and of every page frame.
constexpr double PageWidth = 11775;
// The display page's lists show their longest choice whole ("12 hour (01:30:00 PM)").
constexpr double DisplayListWidth = 3735;

// Controls inside a frame count from that frame. For example, cboAssayName at 600, 600 sits within
// FraAssayName, not near the screen corner.
const ControlPlace Places[] = {
    {"lblConfiguration", -1, 3360, 0, PageWidth, 855},
    {"SScmdSave", -1, 6480, 8640, 2055, 1095},
    {"SScmdCancel", -1, 8760, 8640, 2055, 1095},
    {"SScmdClose", -1, 13080, 8640, 2055, 1095},

    // Access-code page.
    {"lblPassword", -1, 2400, 2880, 2775, BoxHeight},
    {"txtPassword", -1, 5280, 2880, 2775, BoxHeight},
    {"lblPasswordIncorrect", -1, 3360, 3600, 5055, 735},
    {"SScmdPasswordOK", -1, 3600, 4560, 2055, 975},
    {"SScmdPasswordCancel", -1, 6120, 4560, 2055, 975},

    // Page 0.
    {"lblIDTitle", -1, 0, 360, PageWidth, 495},
    {"lblIDName", -1, 360, 2880, 3975, BoxHeight},
    {"txtIDName", -1, 4440, 2880, 4455, BoxHeight},
    {"lblIDInstrument", -1, 360, 3480, 3975, BoxHeight},
    {"txtIDInstrument", -1, 4440, 3480, 4455, BoxHeight},

    // Page 1.
    {"lblDisplayTitle", -1, 0, 360, PageWidth, 495},
    {"lblDisplayLanguage", -1, 360, 1200, 4935, BoxHeight},
    {"cboDisplayLanguage", -1, 5520, 1200, DisplayListWidth, ListHeight},
    {"lblDisplayTime", -1, 360, 1920, 4935, BoxHeight},
    {"cboDisplayTime", -1, 5520, 1920, DisplayListWidth, ListHeight},
    {"lblDisplayDate", -1, 360, 2640, 4935, BoxHeight},
    {"cboDisplayDate", -1, 5520, 2640, DisplayListWidth, ListHeight},
    {"lblDisplayNumber", -1, 360, 3360, 4935, BoxHeight},
    {"cboDisplayNumber", -1, 5520, 3360, DisplayListWidth, ListHeight},
    {"lblDisplaySounds", -1, 360, 4080, 4935, BoxHeight},
    {"cboDisplaySounds", -1, 5520, 4080, DisplayListWidth, ListHeight},

    // Page 2 (the rows are placed in code).
    {"lblAssayTitle", -1, 0, 360, PageWidth, 495},
    {"FraAssayName", -1, 840, 960, 2775, 1335},
    {"cboAssayName", -1, 600, 600, 1575, ListHeight},
    {"fraAssayUnits", -1, 4320, 960, 4335, 1335},
    {"lblReportingUnits", -1, 240, 600, 3855, BoxHeight},
    {"lblAssayRange", -1, 600, 2520, 3135, BoxHeight},
    {"lblAssayLow", -1, 4080, 2520, 2295, BoxHeight},
    {"lblAssayHigh", -1, 6600, 2520, 2295, BoxHeight},
    {"imgAssayNote", -1, 9000, 2880, 405, 405},
    {"lblAssayNote", -1, 9480, 2880, 2055, 1215},

    // Page 3.
    {"lblReportTitle", -1, 0, 120, PageWidth, 495},
    {"fraReportAutoPrint", -1, 240, 600, 6135, 1815},
    {"chkReportAdjustors", -1, 240, 360, 2775, BoxHeight},
    {"chkReportControls", -1, 240, 840, 2775, BoxHeight},
    {"chkReportPatients", -1, 3240, 360, 2775, BoxHeight},
    {"chkReportVerifiers", -1, 3240, 840, 2775, BoxHeight},
    {"chkReportQC", -1, 240, 1320, 2775, BoxHeight},
    {"fraReportStatistics", -1, 240, 2520, 6135, 1215},
    {"chkReportMean", -1, 240, 360, 2775, BoxHeight},
    {"chkReportCV", -1, 240, 720, 2775, BoxHeight},
    {"fraMainRatioDef", -1, 6600, 600, 4935, 3135},
    {"fraReportFormat", -1, 240, 3840, 11295, 2535},
    {"optReportFormat", 0, 240, 480, 2775, BoxHeight},
    {"lblMaxInterval", -1, 3120, 480, 4335, BoxHeight},
    {"cboMinutes", -1, 7560, 420, 1095, ListHeight},
    {"lblMinutes", -1, 8760, 480, 1575, BoxHeight},
    {"optReportFormat", 1, 240, 1440, 2775, BoxHeight},
    {"SScmdReportEdit", -1, 3240, 1200, 2055, 975},
    {"SScmdReportRestore", -1, 5520, 1200, 2055, 975},
    {"fraReportResults", -1, 240, 6480, 11295, 1095},
    {"optReportResults", 0, 240, 480, 5055, BoxHeight},
    {"optReportResults", 1, 5760, 480, 5055, BoxHeight},
    {"SSpnlRatioDefSettings", -1, 3480, 600, 6135, 5415},
    {"lblRatioDefs", -1, 120, 120, 5895, 495},
    {"fraRatioDef", -1, 240, 720, 5655, 3375},
    {"lblRatioDefName", -1, 120, 480, 1695, BoxHeight},
    {"txtRatioDefTestName", -1, 1920, 480, 3495, BoxHeight},
    {"lblRatioDefTest1", -1, 120, 1080, 1695, BoxHeight},
    {"cboRatioDefTest1", -1, 1920, 1080, 3495, ListHeight},
    {"lblRatioDefTest2", -1, 120, 1680, 1695, BoxHeight},
    {"cboRatioDefTest2", -1, 1920, 1680, 3495, ListHeight},
    {"lblFormula", -1, 120, 2400, 1695, BoxHeight},
    {"lblRatioDefFormula", -1, 1920, 2400, 3495, 495},
    {"SSCmdRatioDefSave", -1, 1080, 4320, 1695, 615},
    {"SSCmdRatioDefCancel", -1, 3480, 4320, 1695, 615},

    // Page 4.
    {"lblLISTitle", -1, 0, 120, PageWidth, 495},
    {"fraLISMode", -1, 240, 600, 11295, 855},
    {"optLISMode", 0, 240, 360, 2600, BoxHeight},
    {"optLISMode", 1, 2980, 360, 2600, BoxHeight},
    {"optLISMode", 2, 5720, 360, 2600, BoxHeight},
    {"optLISMode", 3, 8460, 360, 2700, BoxHeight},
    {"lblLISPassword", -1, 240, 1620, 2175, BoxHeight},
    {"txtLISPassword", -1, 2520, 1620, 2775, BoxHeight},
    {"lblLISReceiverID", -1, 240, 2100, 2175, BoxHeight},
    {"txtLISReceiverID", -1, 2520, 2100, 2775, BoxHeight},
    {"lblLISSenderID", -1, 240, 2580, 2175, BoxHeight},
    {"txtLISSenderID", -1, 2520, 2580, 2775, BoxHeight},
    {"lblLISBaud", -1, 240, 3060, 2175, BoxHeight},
    {"cboLISBaud", -1, 2520, 3060, 2775, ListHeight},
    {"lblLISCOM", -1, 240, 3540, 2175, BoxHeight},
    {"txtLISCOM", -1, 2520, 3540, 2775, BoxHeight},
    {"lblLISSerialPort", -1, 240, 4020, 2175, BoxHeight},
    {"txtLISSerialPort", -1, 2520, 4020, 2775, BoxHeight},
    {"chkLISDiagnostics", -1, 2520, 4500, 2775, BoxHeight},
    {"chkLISDisplayPatients", -1, 6000, 1620, 5400, BoxHeight},
    {"chkLISDisplayControls", -1, 6000, 2040, 5400, BoxHeight},
    {"chkLISHideSent", -1, 6000, 2460, 5400, BoxHeight},
    {"chkLISSendPatients", -1, 6000, 2880, 5400, BoxHeight},
    {"fraPatientAutosend", -1, 6360, 3240, 5040, 1035},
    {"chkLISInvalidAdjustment", -1, 240, 300, 4575, BoxHeight},
    {"chkLISInvalidControls", -1, 240, 640, 4575, BoxHeight},
    {"chkLISSendControls", -1, 6000, 4380, 5400, BoxHeight},
    // The result-form choices stand one above the other: "Qualitative and Concentration" and
    // "Concentration Only" do not fit side by side in half the page.
    {"lblLISReportResults", -1, 240, 4935, 11295, BoxHeight},
    {"fraLISSent", -1, 240, 5310, 5535, FormFrameHeight},
    {"optLISSendMode", 0, 240, FirstFormRow, 5055, FormRowHeight},
    {"optLISSendMode", 1, 240, SecondFormRow, 5055, FormRowHeight},
    {"fraLISDisplayed", -1, 6000, 5310, 5535, FormFrameHeight},
    {"optLISDisplayMode", 0, 240, FirstFormRow, 5055, FormRowHeight},
    {"optLISDisplayMode", 1, 240, SecondFormRow, 5055, FormRowHeight},
    {"lblFormula26Assays", -1, 240, 6330, 11295, BoxHeight},
    {"fraHepLISSent", -1, 240, 6705, 5535, FormFrameHeight},
    {"optHepLISSendMode", 0, 240, FirstFormRow, 5055, FormRowHeight},
    {"optHepLISSendMode", 1, 240, SecondFormRow, 5055, FormRowHeight},
    {"fraHepLISDisplayed", -1, 6000, 6705, 5535, FormFrameHeight},
    {"optHepLISDisplayMode", 0, 240, FirstFormRow, 5055, FormRowHeight},
    {"optHepLISDisplayMode", 1, 240, SecondFormRow, 5055, FormRowHeight},

    // Page 5 (the label rows are placed in code).
    {"lblSampleTitle", -1, 0, 120, PageWidth, 495},
    {"fraSampleOptions", -1, 360, 600, 11175, 1095},
    {"chkSampleIncrement", -1, 240, 480, 3255, BoxHeight},
    {"chkSampleName", -1, 3960, 480, 3255, BoxHeight},
    {"chkSampleDemographics", -1, 7680, 480, 3255, BoxHeight},
    {"lblSampleDefault", -1, 2760, 1740, 2775, BoxHeight},
    {"lblSampleCurrent", -1, 6480, 1740, 2775, BoxHeight},
    {"SScmdRestore", -1, 7200, 6480, 2055, 975},

    // Page 6.
    {"lblKrovelTitle", -1, 0, 360, PageWidth, 495},
    {"chkKrovelTestMode", -1, 5160, 1560, 3735, BoxHeight},
    {"chkKrovelMode", -1, 5160, 2160, 3735, BoxHeight},
    {"lblKrovelLIS", -1, 2640, 2760, 3735, BoxHeight},
    {"chkKrovelDisplayAdj", -1, 5520, 3240, 3735, BoxHeight},
    {"chkKrovelSendAdj", -1, 5520, 3840, 3735, BoxHeight},
    {"chkKrovelDisplayVer", -1, 5520, 4440, 3735, BoxHeight},
    {"chkKrovelSendVer", -1, 5520, 5040, 3735, BoxHeight},

    // Page 7.
    {"lblAssayOptionsTitle", -1, 0, 360, PageWidth, 495},
    {"fraTestNames", -1, 4680, 1320, 2775, 1335},
    {"cboTestNames", -1, 600, 600, 1575, ListHeight},
    {"fraReportingUnits", -1, 3360, 3240, 5415, 2175},
    {"lblCurrent", -1, 240, 480, 2415, BoxHeight},
    {"lblCurrentUnit", -1, 2760, 480, 2415, BoxHeight},
    {"lblDefault", -1, 240, 1200, 2415, BoxHeight},
    {"optAssayRptUnits", 0, 2760, 1200, 2415, BoxHeight},
    {"lblAlternate", -1, 240, 1680, 2415, BoxHeight},
    {"optAssayRptUnits", 1, 2760, 1680, 2415, BoxHeight},
    {"fraRepetitiveTesting", -1, 3960, 3480, 4455, 1335},
    {"optRepetitiveTests", 0, 240, 480, 3975, BoxHeight},
    {"optRepetitiveTests", 1, 240, 840, 3975, BoxHeight},
};

// The picture key of each button, and of the note's pointer image.
struct Picture
{
    // Control name, matched the same way as in Places.
    const char *sName;
    // Index within the control array, or -1 for a lone control.
    qint16 nIndex;
    // Image key that LayOutControls stores as the control's tag.
    const char *sKey;
};

// Only the buttons are listed here. The Pointer image is not tied to a control; ShowButtonPictures
// gives it to imgAssayNote by name.
const Picture Pictures[] = {
    {"SScmdChoice", 0, "Facility"},     {"SScmdChoice", 1, "Display"},
    {"SScmdChoice", 2, "Assay"},        {"SScmdChoice", 3, "Report"},
    {"SScmdChoice", 4, "LIS"},          {"SScmdChoice", 5, "Sample"},
    {"SScmdChoice", 6, "KrovelConfig"}, {"SScmdChoice", 7, "AssayOptions"},
    {"SScmdSave", -1, "Save"},          {"SScmdCancel", -1, "Cancel"},
    {"SScmdClose", -1, "Close"},        {"SScmdRestore", -1, "Restore"},
};

// Each key loads configuration/<key>.png. A key a tag names must appear here for its picture to be
// found.
const char *const PictureKeys[] = {
    "Facility", "Display", "Assay",   "Report", "LIS",     "Sample",       "KrovelConfig",
    "Save",     "Cancel",  "Restore", "Close",  "Pointer", "AssayOptions", "lt",
};

// Passed to ApplyScreenDesign as the caption colour.
constexpr OleColor CaptionColor = 0x800000;
constexpr OleColor IncorrectColor = 0x0000FF;
constexpr OleColor RatioPanelGreen = 0xC0FFC0;
// Range row i sits at RowTop + RowStep * i, so row 2 is at 2880 + 960 = 3840. Sample label rows
// use LabelTop with the same step.
constexpr double RowTop = 2880;
constexpr double RowStep = 480;
constexpr double LabelTop = 2160;

} // namespace

void frmConfiguration::LayOutControls()
{
    // The table goes first. The code below then places the arrays and frames it doesn't hold and
    // overrides where needed.
    ApplyScreenDesign(*this, Places, CaptionColor);
    // The image list is filled here, before any tag is read back as a key.
    for (const char *sKey : PictureKeys) {
        const QString key = QString::fromLatin1(sKey);
        imgListConfigurations.Add(key, QStringLiteral("configuration/%1.png").arg(key));
    }
    for (ControlBase *base : Controls()) {
        // A control with no matching Pictures row gets no tag here.
        if (const Picture *picture = DesignRowOf(Pictures, *base))
            base->setTag(QString::fromLatin1(picture->sKey));
    }

    // The choice buttons stack 1080 apart from 480, so button 3 is at 480 + 3240 = 3720. Each is
    // 975 high, which leaves 105 between buttons.
    for (SSCommand &button : SScmdChoice)
        button.Move(120, 480 + 1080 * button.Index(), 3135, 975);
    // Every page frame starts hidden, borderless and without caption, over the same area.
    for (Frame &frame : FraConfig) {
        frame.Move(3360, 840, PageWidth, 7695);
        frame.setCaption(QString());
        frame.setBorderStyle(0);
        frame.setVisible(false);
    }
    // The report page starts 120 higher and is 120 taller. Its bottom therefore stays at 720 +
    // 7815 = 8535, matching 840 + 7695 for the other pages.
    FraConfig[ReportPage].Move(3360, 720, PageWidth, 7815);

    SetDesignFont(lblConfiguration.Font(), "Times New Roman", 36);
    lblConfiguration.setAlignment(vbCenter);
    for (Label *title : {&lblIDTitle, &lblDisplayTitle, &lblAssayTitle, &lblReportTitle,
                         &lblLISTitle, &lblSampleTitle, &lblKrovelTitle, &lblAssayOptionsTitle}) {
        SetDesignFont(title->Font(), "Arial", 15.75);
        title->setAlignment(vbCenter);
    }
    // These labels stand to the left of their boxes, so right alignment puts their text against
    // the box.
    for (Label *label :
         {&lblPassword, &lblIDName, &lblIDInstrument, &lblDisplayLanguage, &lblDisplayTime,
          &lblDisplayDate, &lblDisplayNumber, &lblDisplaySounds, &lblLISPassword, &lblLISReceiverID,
          &lblLISSenderID, &lblLISBaud, &lblLISCOM, &lblLISSerialPort})
        label->setAlignment(vbRightJustify);
    for (Label *label : {&lblAssayRange, &lblAssayLow, &lblAssayHigh, &lblSampleDefault,
                         &lblSampleCurrent, &lblRatioDefs})
        label->setAlignment(vbCenter);

    // The access code takes at most 10 characters and shows stars. The incorrect-code note stays
    // hidden until needed.
    txtPassword.setMaxLength(10);
    txtPassword.setPasswordChar(QStringLiteral("*"));
    lblPasswordIncorrect.setForeColor(IncorrectColor);
    lblPasswordIncorrect.setBorderStyle(1);
    lblPasswordIncorrect.setAlignment(vbCenter);
    lblPasswordIncorrect.setWordWrap(true);
    lblPasswordIncorrect.setVisible(false);

    txtIDName.setMaxLength(32);
    txtIDInstrument.setMaxLength(13);
    for (ComboBox *list : {&cboDisplayLanguage, &cboDisplayTime, &cboDisplayDate, &cboDisplayNumber,
                           &cboDisplaySounds, &cboMinutes, &cboLISBaud})
        list->setStyle(vbComboDropdownList);

    cboAssayName.setSorted(true);
    cboAssayName.setStyle(vbComboDropdownList);
    lblAssayNote.setWordWrap(true);
    imgAssayNote.setStretch(true);
    // Each range row is placed by its index; only row 0 differs, as the branch below shows.
    for (qint16 i = 0; i < RangeRows; ++i) {
        const double top = RowTop + RowStep * i;
        txtAssayRange[i].Move(600, top, 3135, ListHeight);
        txtAssayRange[i].setMaxLength(20);
        cboLowOperator[i].Move(4080, top, 735, ListHeight);
        cboHighOperator[i].Move(6600, top, 735, ListHeight);
        cboLowOperator[i].setStyle(vbComboDropdownList);
        cboHighOperator[i].setStyle(vbComboDropdownList);
        // The main range has no operators and wider limit boxes.
        if (i == 0) {
            txtAssayLow[i].Move(4080, top, 2295, ListHeight);
            txtAssayHigh[i].Move(6600, top, 2295, ListHeight);
            cboLowOperator[i].setVisible(false);
            cboHighOperator[i].setVisible(false);
        } else {
            // The narrower limit boxes start to the right of the operator lists at 4080 and 6600.
            // They end at 4800 + 1575 = 6375 and 7320 + 1575 = 8895, the same ends as row 0's 4080
            // + 2295 and 6600 + 2295.
            txtAssayLow[i].Move(4800, top, 1575, ListHeight);
            txtAssayHigh[i].Move(7320, top, 1575, ListHeight);
        }
        for (TextBox *limit : {&txtAssayLow[i], &txtAssayHigh[i]}) {
            limit->setMaxLength(10);
            limit->setAlignment(vbRightJustify);
        }
    }

    // Ratio button i is at 360 + 720 * i, and its check box sits 120 lower. Both start hidden, as
    // does the settings panel below.
    for (qint16 i = 0; i < RatioRows; ++i) {
        ssCmdRatioDef[i].Move(360, 360 + 720 * i, 1335, 495);
        chkBoxCalcTest[i].Move(1920, 480 + 720 * i, 2775, BoxHeight);
        ssCmdRatioDef[i].setVisible(false);
        chkBoxCalcTest[i].setVisible(false);
    }
    SSpnlRatioDefSettings.setVisible(false);
    // The tag "0" begins with a digit, so ShowButtonPictures gives this button no picture.
    SSCmdRatioDefSave.setTag(QStringLiteral("0"));
    fraRatioDef.setBackColor(RatioPanelGreen);
    SetDesignFont(lblRatioDefs.Font(), "Arial", 15.75);
    txtRatioDefTestName.setEnabled(false);
    cboRatioDefTest1.setEnabled(false);
    cboRatioDefTest2.setEnabled(false);
    lblRatioDefFormula.setBorderStyle(1);
    lblRatioDefFormula.setEnabled(false);
    cboMinutes.setStyle(vbComboDropdownList);

    txtLISPassword.setPasswordChar(QStringLiteral("*"));

    // Sample rows start at LabelTop 2160 and step 480, just below the column headings at 1740.
    for (qint16 i = 0; i < LabelRows; ++i) {
        const double top = LabelTop + RowStep * i;
        txtSampleDefault[i].Move(2760, top, 2775, BoxHeight);
        txtSampleCurrent[i].Move(6480, top, 2775, BoxHeight);
        // The default labels are locked: GetStrings fills them and they only feed
        // SScmdRestore_Click.
        txtSampleDefault[i].setLocked(true);
        txtSampleCurrent[i].setAlignment(vbCenter);
    }

    chkKrovelTestMode.setEnabled(false);
    cboTestNames.setSorted(true);
    cboTestNames.setStyle(vbComboDropdownList);
}

void frmConfiguration::ShowButtonPictures()
{
    for (ControlBase *base : Controls()) {
        auto *button = qobject_cast<SSCommand *>(base);
        // The tag must be non-empty and must not begin with a digit. Such tags are the image keys
        // LayOutControls set.
        if (button && !button->Tag().isEmpty() && !button->Tag().front().isDigit())
            button->setPicture(imgListConfigurations.Picture(button->Tag()));
    }
    imgAssayNote.setPicture(imgListConfigurations.Picture(QStringLiteral("Pointer")));
}
