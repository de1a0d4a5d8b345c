/*
 * Gives the configuration screen its texts. Captions pairs each control with a dialog text number,
 * and GetStrings hands the whole table to ApplyCaptions with DialogText as the lookup. The ratio
 * test labels and the default sample labels are filled in code instead, because they are built
 * from a shared text or fill a control array row by row.
 */
#include "configuration/frmConfiguration.h"

#include "dialogs/DialogTexts.h"
#include "session/ScreenDesign.h"

namespace {

// In each row, the first field is the control name. The second is the index within that control's
// array, or -1 for a lone control. The third is the text number DialogText looks up. Controls that
// show the same words share one number, as the cancel buttons all do.
const CaptionText Captions[] = {
    {"lblConfiguration", -1, 1203},
    {"SScmdSave", -1, 478},
    {"SScmdCancel", -1, 102},
    {"SScmdClose", -1, 112},
    {"SScmdChoice", 0, 260},
    {"SScmdChoice", 1, 194},
    {"SScmdChoice", 2, 543},
    {"SScmdChoice", 3, 449},
    {"SScmdChoice", 4, 308},
    {"SScmdChoice", 5, 617},
    {"SScmdChoice", 6, 203},
    {"SScmdChoice", 7, 1383},

    {"lblIDTitle", -1, 260},
    {"lblIDName", -1, 151},
    {"lblIDInstrument", -1, 981},
    {"lblDisplayTitle", -1, 197},
    {"lblDisplayLanguage", -1, 295},
    {"lblDisplayTime", -1, 569},
    {"lblDisplayDate", -1, 164},
    {"lblDisplayNumber", -1, 368},
    {"lblDisplaySounds", -1, 522},

    {"lblAssayTitle", -1, 543},
    {"FraAssayName", -1, 542},
    {"fraAssayUnits", -1, 450},
    {"lblAssayRange", -1, 433},
    {"lblAssayLow", -1, 322},
    {"lblAssayHigh", -1, 253},
    {"lblAssayNote", -1, 435},

    {"lblReportTitle", -1, 449},
    {"fraReportAutoPrint", -1, 79},
    {"chkReportAdjustors", -1, 69},
    {"chkReportControls", -1, 144},
    {"chkReportPatients", -1, 397},
    {"chkReportVerifiers", -1, 608},
    {"chkReportQC", -1, 1418},
    {"fraReportStatistics", -1, 457},
    {"chkReportMean", -1, 331},
    {"chkReportCV", -1, 152},
    {"fraReportFormat", -1, 174},
    {"optReportFormat", 0, 508},
    {"optReportFormat", 1, 316},
    {"lblMaxInterval", -1, 1404},
    {"lblMinutes", -1, 1405},
    {"SScmdReportEdit", -1, 209},
    {"SScmdReportRestore", -1, 454},
    {"fraReportResults", -1, 448},
    {"optReportResults", 0, 431},
    {"optReportResults", 1, 430},
    {"fraMainRatioDef", -1, 1470},

    {"lblRatioDefName", -1, 338},
    {"lblFormula", -1, 1471},
    {"lblRatioDefs", -1, 1472},
    {"SSCmdRatioDefSave", -1, 478},
    {"SSCmdRatioDefCancel", -1, 102},

    {"lblLISTitle", -1, 308},
    {"fraLISMode", -1, 306},
    {"optLISMode", 0, 362},
    {"optLISMode", 1, 586},
    {"optLISMode", 2, 93},
    {"optLISMode", 3, 94},
    {"lblLISPassword", -1, 384},
    {"lblLISReceiverID", -1, 440},
    {"lblLISSenderID", -1, 497},
    {"lblLISBaud", -1, 91},
    {"lblLISCOM", -1, 114},
    {"lblLISSerialPort", -1, 500},
    {"chkLISDiagnostics", -1, 185},
    {"chkLISDisplayPatients", -1, 195},
    {"chkLISDisplayControls", -1, 192},
    {"chkLISHideSent", -1, 249},
    {"chkLISSendPatients", -1, 84},
    {"fraPatientAutosend", -1, 1416},
    {"chkLISInvalidAdjustment", -1, 82},
    {"chkLISInvalidControls", -1, 83},
    {"chkLISSendControls", -1, 81},
    {"lblLISReportResults", -1, 448},
    {"fraLISSent", -1, 499},
    {"optLISSendMode", 0, 431},
    {"optLISSendMode", 1, 436},
    {"fraLISDisplayed", -1, 311},
    {"optLISDisplayMode", 0, 431},
    {"optLISDisplayMode", 1, 430},
    {"lblFormula26Assays", -1, 1443},
    {"fraHepLISSent", -1, 1347},
    {"optHepLISSendMode", 0, 431},
    {"optHepLISSendMode", 1, 1349},
    {"fraHepLISDisplayed", -1, 1348},
    {"optHepLISDisplayMode", 0, 1350},
    {"optHepLISDisplayMode", 1, 1349},

    {"lblSampleTitle", -1, 387},
    {"fraSampleOptions", -1, 172},
    {"chkSampleIncrement", -1, 77},
    {"chkSampleName", -1, 515},
    {"chkSampleDemographics", -1, 514},
    {"lblSampleDefault", -1, 173},
    {"lblSampleCurrent", -1, 150},
    {"SScmdRestore", -1, 453},

    {"lblKrovelTitle", -1, 204},
    {"chkKrovelTestMode", -1, 541},
    {"chkKrovelMode", -1, 205},
    {"lblKrovelLIS", -1, 309},
    {"chkKrovelDisplayAdj", -1, 191},
    {"chkKrovelSendAdj", -1, 80},
    {"chkKrovelDisplayVer", -1, 196},
    {"chkKrovelSendVer", -1, 85},

    {"lblPassword", -1, 5950},
    {"lblPasswordIncorrect", -1, 265},
    {"SScmdPasswordOK", -1, 373},
    {"SScmdPasswordCancel", -1, 102},

    {"lblAssayOptionsTitle", -1, 1383},
    {"fraTestNames", -1, 542},
    {"fraRepetitiveTesting", -1, 1384},
    {"optRepetitiveTests", 0, 1385},
    {"optRepetitiveTests", 1, 1386},
    {"fraReportingUnits", -1, 1388},
    {"lblAlternate", -1, 73},
    {"lblDefault", -1, 171},
    {"lblCurrent", -1, 1389},
};

// The default labels of the patient fields, in the order of the entry screen.
constexpr qint32 DefaultLabels[] = {473, 30, 297, 235, 389, 505, 95, 401, 117};
// One text serves both ratio test labels; the suffix " 1" or " 2" tells them apart.
constexpr qint32 TestText = 538;

} // namespace

void frmConfiguration::GetStrings()
{
    PassOn("GetStrings", [this] {
        // The table covers lone controls and fixed array members; the labels set below follow it.
        ApplyCaptions(*this, Captions, &DialogText);
        lblRatioDefTest1.setCaption(DialogText(TestText) + QStringLiteral(" 1"));
        lblRatioDefTest2.setCaption(DialogText(TestText) + QStringLiteral(" 2"));
        // Row i takes DefaultLabels[i], so LabelRows must not exceed the table's nine entries.
        // These are the texts SScmdRestore_Click copies into the current labels.
        for (qint16 i = 0; i < LabelRows; ++i)
            txtSampleDefault[i].setText(DialogText(DefaultLabels[std::size_t(i)]));
    });
}
