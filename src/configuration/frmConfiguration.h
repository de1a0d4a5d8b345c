/*
 * Declares the settings screen as one form whose controls are public members, each built with its
 * parent frame or panel and its layout name; a control array takes its lowest and highest index.
 * The Page values index both the page buttons (0 to 7) and the frames (0 to 8, with the access
 * page last). The private procedures are grouped by the page they serve and share two kinds of
 * state. One is the record objects, which Form_Load creates and attaches to the recordsets of one
 * ConfigDAWrapper and Form_Unload releases. The other is the page state: the page on view, the
 * page asked for, and the range rows carried from the check to the save.
 */
#pragma once

#include "configuration/RangeRules.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/TextBox.h"

#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class AccessCodes;
class ConfigDAWrapper;
class ConfigEntryLabel;
class ConfigLISSettings;
class ConfigSettings;
class ConfigTest;
class ConfigTestRange;
class Formatter;
class RatioDefConfig;
class RatioTest;
class EditReport;

// The settings screen: eight pages chosen by the buttons on the left, three of them behind an
// access code, each with its own Save and Cancel. The screen's procedures are spread over files
// by page: the frame (this class's .cpp), the general pages, the LIS page, the test ranges, the
// assay options, the ratio definitions and the long patient report template.
class frmConfiguration : public Form
{
    Q_OBJECT

public:
    // The page frames; AccessPage is the access-code page, which has no button.
    enum Page : qint16 {
        // Each value is also the index of the page's button in SScmdChoice and of its frame in
        // FraConfig.
        FacilityPage = 0,
        DisplayPage = 1,
        RangesPage = 2,
        ReportPage = 3,
        LISPage = 4,
        SamplePage = 5,
        MakerPage = 6,
        AssayOptionsPage = 7,
        // A frame only: SScmdChoice ends at 7, so no button opens it directly.
        AccessPage = 8,
    };
    // Rows on the ranges page: array indices 0 to 6, stored as range numbers 1 to 7.
    static constexpr qint16 RangeRows = 7;
    // Entry-label rows on the sample page: txtSampleDefault and txtSampleCurrent run from 0 to 8.
    static constexpr qint16 LabelRows = 9;
    // Ratio definition slots on the report page: ssCmdRatioDef and chkBoxCalcTest run from 0 to 3.
    static constexpr qint16 RatioRows = 4;

    frmConfiguration();
    ~frmConfiguration() override;

    // AccessPage while a code is being asked for; the requested page becomes current only after
    // the code is accepted.
    qint16 CurrentPage() const { return m_nCurrentPage; }
    // The template editor while it is open, else nullptr.
    EditReport *TemplateEditor() const { return m_objEditReport.get(); }

    // Members are built in declaration order, so each frame or panel must be declared above the
    // controls that name it as parent; moving a control above its parent would hand it a parent
    // not yet built.
    Label lblConfiguration{this, QStringLiteral("lblConfiguration")};
    // One button for each page from 0 to 7; the flat one marks the page on view.
    ControlArray<SSCommand> SScmdChoice{this, QStringLiteral("SScmdChoice"), 0, 7};
    // SScmdChoice_Click hides all nine frames and shows one of them.
    ControlArray<Frame> FraConfig{this, QStringLiteral("FraConfig"), 0, 8};
    // Save and Cancel act on the page on view and are hidden while the access page shows.
    SSCommand SScmdSave{this, QStringLiteral("SScmdSave")};
    SSCommand SScmdCancel{this, QStringLiteral("SScmdCancel")};
    // Hides the form and returns to the toolbar's home.
    SSCommand SScmdClose{this, QStringLiteral("SScmdClose")};
    ImageList imgListConfigurations{this, QStringLiteral("imgListConfigurations")};

    // The access-code page.
    Label lblPassword{&FraConfig[AccessPage], QStringLiteral("lblPassword")};
    // Return here works as OK; the box is cleared on each visit and after each refused code.
    TextBox txtPassword{&FraConfig[AccessPage], QStringLiteral("txtPassword")};
    // Shows the wrong-code or wait text after a refused code.
    Label lblPasswordIncorrect{&FraConfig[AccessPage], QStringLiteral("lblPasswordIncorrect")};
    SSCommand SScmdPasswordOK{&FraConfig[AccessPage], QStringLiteral("SScmdPasswordOK")};
    SSCommand SScmdPasswordCancel{&FraConfig[AccessPage], QStringLiteral("SScmdPasswordCancel")};

    // Page 0, identification.
    Label lblIDTitle{&FraConfig[FacilityPage], QStringLiteral("lblIDTitle")};
    Label lblIDName{&FraConfig[FacilityPage], QStringLiteral("lblIDName")};
    // The facility and instrument names take only the keys KeyFilter allows in text mode.
    TextBox txtIDName{&FraConfig[FacilityPage], QStringLiteral("txtIDName")};
    Label lblIDInstrument{&FraConfig[FacilityPage], QStringLiteral("lblIDInstrument")};
    TextBox txtIDInstrument{&FraConfig[FacilityPage], QStringLiteral("txtIDInstrument")};

    // Page 1, display and sounds.
    Label lblDisplayTitle{&FraConfig[DisplayPage], QStringLiteral("lblDisplayTitle")};
    Label lblDisplayLanguage{&FraConfig[DisplayPage], QStringLiteral("lblDisplayLanguage")};
    ComboBox cboDisplayLanguage{&FraConfig[DisplayPage], QStringLiteral("cboDisplayLanguage")};
    Label lblDisplayTime{&FraConfig[DisplayPage], QStringLiteral("lblDisplayTime")};
    ComboBox cboDisplayTime{&FraConfig[DisplayPage], QStringLiteral("cboDisplayTime")};
    Label lblDisplayDate{&FraConfig[DisplayPage], QStringLiteral("lblDisplayDate")};
    ComboBox cboDisplayDate{&FraConfig[DisplayPage], QStringLiteral("cboDisplayDate")};
    Label lblDisplayNumber{&FraConfig[DisplayPage], QStringLiteral("lblDisplayNumber")};
    ComboBox cboDisplayNumber{&FraConfig[DisplayPage], QStringLiteral("cboDisplayNumber")};
    Label lblDisplaySounds{&FraConfig[DisplayPage], QStringLiteral("lblDisplaySounds")};
    ComboBox cboDisplaySounds{&FraConfig[DisplayPage], QStringLiteral("cboDisplaySounds")};

    // Page 2, test reference ranges.
    Label lblAssayTitle{&FraConfig[RangesPage], QStringLiteral("lblAssayTitle")};
    Frame FraAssayName{&FraConfig[RangesPage], QStringLiteral("FraAssayName")};
    // Lists only the tests that have ranges; each item carries its test ID as its data.
    ComboBox cboAssayName{&FraAssayName, QStringLiteral("cboAssayName")};
    Frame fraAssayUnits{&FraConfig[RangesPage], QStringLiteral("fraAssayUnits")};
    // The chosen test's current unit, the unit in which the limits are shown.
    Label lblReportingUnits{&fraAssayUnits, QStringLiteral("lblReportingUnits")};
    Label lblAssayRange{&FraConfig[RangesPage], QStringLiteral("lblAssayRange")};
    Label lblAssayLow{&FraConfig[RangesPage], QStringLiteral("lblAssayLow")};
    Label lblAssayHigh{&FraConfig[RangesPage], QStringLiteral("lblAssayHigh")};
    Label lblAssayNote{&FraConfig[RangesPage], QStringLiteral("lblAssayNote")};
    Image imgAssayNote{&FraConfig[RangesPage], QStringLiteral("imgAssayNote")};
    // Row names; an empty row 0 is saved with the default range name.
    ControlArray<TextBox> txtAssayRange{&FraConfig[RangesPage], QStringLiteral("txtAssayRange"), 0,
                                        RangeRows - 1};
    // Operator lists, from index 0 (blank, no operator) to 4 (>=); the high ones are written back
    // from the checked rows after each check.
    ControlArray<ComboBox> cboLowOperator{&FraConfig[RangesPage], QStringLiteral("cboLowOperator"),
                                          0, RangeRows - 1};
    // Limits typed in the display number format; a blank box stands for no limit.
    ControlArray<TextBox> txtAssayLow{&FraConfig[RangesPage], QStringLiteral("txtAssayLow"), 0,
                                      RangeRows - 1};
    ControlArray<ComboBox> cboHighOperator{&FraConfig[RangesPage],
                                           QStringLiteral("cboHighOperator"), 0, RangeRows - 1};
    ControlArray<TextBox> txtAssayHigh{&FraConfig[RangesPage], QStringLiteral("txtAssayHigh"), 0,
                                       RangeRows - 1};

    // Page 3, reports, with the ratio definitions and their panel.
    Label lblReportTitle{&FraConfig[ReportPage], QStringLiteral("lblReportTitle")};
    Frame fraReportAutoPrint{&FraConfig[ReportPage], QStringLiteral("fraReportAutoPrint")};
    CheckBox chkReportAdjustors{&fraReportAutoPrint, QStringLiteral("chkReportAdjustors")};
    CheckBox chkReportControls{&fraReportAutoPrint, QStringLiteral("chkReportControls")};
    CheckBox chkReportPatients{&fraReportAutoPrint, QStringLiteral("chkReportPatients")};
    CheckBox chkReportVerifiers{&fraReportAutoPrint, QStringLiteral("chkReportVerifiers")};
    CheckBox chkReportQC{&fraReportAutoPrint, QStringLiteral("chkReportQC")};
    Frame fraReportStatistics{&FraConfig[ReportPage], QStringLiteral("fraReportStatistics")};
    CheckBox chkReportMean{&fraReportStatistics, QStringLiteral("chkReportMean")};
    CheckBox chkReportCV{&fraReportStatistics, QStringLiteral("chkReportCV")};
    Frame fraReportFormat{&FraConfig[ReportPage], QStringLiteral("fraReportFormat")};
    ControlArray<OptionButton> optReportFormat{&fraReportFormat, QStringLiteral("optReportFormat"),
                                               0, 1};
    Label lblMaxInterval{&fraReportFormat, QStringLiteral("lblMaxInterval")};
    ComboBox cboMinutes{&fraReportFormat, QStringLiteral("cboMinutes")};
    Label lblMinutes{&fraReportFormat, QStringLiteral("lblMinutes")};
    // Right-clicking either report button asks for help topic 0.
    SSCommand SScmdReportEdit{&fraReportFormat, QStringLiteral("SScmdReportEdit")};
    SSCommand SScmdReportRestore{&fraReportFormat, QStringLiteral("SScmdReportRestore")};
    Frame fraReportResults{&FraConfig[ReportPage], QStringLiteral("fraReportResults")};
    ControlArray<OptionButton> optReportResults{&fraReportResults,
                                                QStringLiteral("optReportResults"), 0, 1};
    Frame fraMainRatioDef{&FraConfig[ReportPage], QStringLiteral("fraMainRatioDef")};
    ControlArray<SSCommand> ssCmdRatioDef{&fraMainRatioDef, QStringLiteral("ssCmdRatioDef"), 0,
                                          RatioRows - 1};
    ControlArray<CheckBox> chkBoxCalcTest{&fraMainRatioDef, QStringLiteral("chkBoxCalcTest"), 0,
                                          RatioRows - 1};
    // The ratio definition panel; SScmdSave_Click hides it when a save fails.
    SSPanel SSpnlRatioDefSettings{&FraConfig[ReportPage], QStringLiteral("SSpnlRatioDefSettings")};
    Label lblRatioDefs{&SSpnlRatioDefSettings, QStringLiteral("lblRatioDefs")};
    Frame fraRatioDef{&SSpnlRatioDefSettings, QStringLiteral("fraRatioDef")};
    Label lblRatioDefName{&fraRatioDef, QStringLiteral("lblRatioDefName")};
    TextBox txtRatioDefTestName{&fraRatioDef, QStringLiteral("txtRatioDefTestName")};
    Label lblRatioDefTest1{&fraRatioDef, QStringLiteral("lblRatioDefTest1")};
    ComboBox cboRatioDefTest1{&fraRatioDef, QStringLiteral("cboRatioDefTest1")};
    Label lblRatioDefTest2{&fraRatioDef, QStringLiteral("lblRatioDefTest2")};
    ComboBox cboRatioDefTest2{&fraRatioDef, QStringLiteral("cboRatioDefTest2")};
    Label lblFormula{&fraRatioDef, QStringLiteral("lblFormula")};
    Label lblRatioDefFormula{&fraRatioDef, QStringLiteral("lblRatioDefFormula")};
    SSCommand SSCmdRatioDefSave{&SSpnlRatioDefSettings, QStringLiteral("SSCmdRatioDefSave")};
    SSCommand SSCmdRatioDefCancel{&SSpnlRatioDefSettings, QStringLiteral("SSCmdRatioDefCancel")};

    // Page 4, the LIS link.
    Label lblLISTitle{&FraConfig[LISPage], QStringLiteral("lblLISTitle")};
    Frame fraLISMode{&FraConfig[LISPage], QStringLiteral("fraLISMode")};
    // Four LIS mode options; a right click on any of them gives help topic 108.
    ControlArray<OptionButton> optLISMode{&fraLISMode, QStringLiteral("optLISMode"), 0, 3};
    Label lblLISPassword{&FraConfig[LISPage], QStringLiteral("lblLISPassword")};
    // The LIS controls carry right-click help topics 101 to 122.
    TextBox txtLISPassword{&FraConfig[LISPage], QStringLiteral("txtLISPassword")};
    Label lblLISReceiverID{&FraConfig[LISPage], QStringLiteral("lblLISReceiverID")};
    TextBox txtLISReceiverID{&FraConfig[LISPage], QStringLiteral("txtLISReceiverID")};
    Label lblLISSenderID{&FraConfig[LISPage], QStringLiteral("lblLISSenderID")};
    TextBox txtLISSenderID{&FraConfig[LISPage], QStringLiteral("txtLISSenderID")};
    Label lblLISBaud{&FraConfig[LISPage], QStringLiteral("lblLISBaud")};
    ComboBox cboLISBaud{&FraConfig[LISPage], QStringLiteral("cboLISBaud")};
    Label lblLISCOM{&FraConfig[LISPage], QStringLiteral("lblLISCOM")};
    TextBox txtLISCOM{&FraConfig[LISPage], QStringLiteral("txtLISCOM")};
    Label lblLISSerialPort{&FraConfig[LISPage], QStringLiteral("lblLISSerialPort")};
    TextBox txtLISSerialPort{&FraConfig[LISPage], QStringLiteral("txtLISSerialPort")};
    CheckBox chkLISDiagnostics{&FraConfig[LISPage], QStringLiteral("chkLISDiagnostics")};
    CheckBox chkLISDisplayPatients{&FraConfig[LISPage], QStringLiteral("chkLISDisplayPatients")};
    CheckBox chkLISDisplayControls{&FraConfig[LISPage], QStringLiteral("chkLISDisplayControls")};
    CheckBox chkLISHideSent{&FraConfig[LISPage], QStringLiteral("chkLISHideSent")};
    CheckBox chkLISSendPatients{&FraConfig[LISPage], QStringLiteral("chkLISSendPatients")};
    Frame fraPatientAutosend{&FraConfig[LISPage], QStringLiteral("fraPatientAutosend")};
    CheckBox chkLISInvalidAdjustment{&fraPatientAutosend,
                                     QStringLiteral("chkLISInvalidAdjustment")};
    CheckBox chkLISInvalidControls{&fraPatientAutosend, QStringLiteral("chkLISInvalidControls")};
    CheckBox chkLISSendControls{&FraConfig[LISPage], QStringLiteral("chkLISSendControls")};
    Label lblLISReportResults{&FraConfig[LISPage], QStringLiteral("lblLISReportResults")};
    Frame fraLISSent{&FraConfig[LISPage], QStringLiteral("fraLISSent")};
    ControlArray<OptionButton> optLISSendMode{&fraLISSent, QStringLiteral("optLISSendMode"), 0, 1};
    Frame fraLISDisplayed{&FraConfig[LISPage], QStringLiteral("fraLISDisplayed")};
    ControlArray<OptionButton> optLISDisplayMode{&fraLISDisplayed,
                                                 QStringLiteral("optLISDisplayMode"), 0, 1};
    Label lblFormula26Assays{&FraConfig[LISPage], QStringLiteral("lblFormula26Assays")};
    Frame fraHepLISSent{&FraConfig[LISPage], QStringLiteral("fraHepLISSent")};
    ControlArray<OptionButton> optHepLISSendMode{&fraHepLISSent,
                                                 QStringLiteral("optHepLISSendMode"), 0, 1};
    Frame fraHepLISDisplayed{&FraConfig[LISPage], QStringLiteral("fraHepLISDisplayed")};
    ControlArray<OptionButton> optHepLISDisplayMode{&fraHepLISDisplayed,
                                                    QStringLiteral("optHepLISDisplayMode"), 0, 1};

    // Page 5, sample entry.
    Label lblSampleTitle{&FraConfig[SamplePage], QStringLiteral("lblSampleTitle")};
    Frame fraSampleOptions{&FraConfig[SamplePage], QStringLiteral("fraSampleOptions")};
    CheckBox chkSampleIncrement{&fraSampleOptions, QStringLiteral("chkSampleIncrement")};
    CheckBox chkSampleName{&fraSampleOptions, QStringLiteral("chkSampleName")};
    CheckBox chkSampleDemographics{&fraSampleOptions, QStringLiteral("chkSampleDemographics")};
    Label lblSampleDefault{&FraConfig[SamplePage], QStringLiteral("lblSampleDefault")};
    Label lblSampleCurrent{&FraConfig[SamplePage], QStringLiteral("lblSampleCurrent")};
    // Nine default and nine current entry labels; only txtSampleCurrent has a key filter wired
    // here.
    ControlArray<TextBox> txtSampleDefault{&FraConfig[SamplePage],
                                           QStringLiteral("txtSampleDefault"), 0, LabelRows - 1};
    ControlArray<TextBox> txtSampleCurrent{&FraConfig[SamplePage],
                                           QStringLiteral("txtSampleCurrent"), 0, LabelRows - 1};
    SSCommand SScmdRestore{&FraConfig[SamplePage], QStringLiteral("SScmdRestore")};

    // Page 6, the maker's page.
    Label lblKrovelTitle{&FraConfig[MakerPage], QStringLiteral("lblKrovelTitle")};
    CheckBox chkKrovelTestMode{&FraConfig[MakerPage], QStringLiteral("chkKrovelTestMode")};
    CheckBox chkKrovelMode{&FraConfig[MakerPage], QStringLiteral("chkKrovelMode")};
    Label lblKrovelLIS{&FraConfig[MakerPage], QStringLiteral("lblKrovelLIS")};
    CheckBox chkKrovelDisplayAdj{&FraConfig[MakerPage], QStringLiteral("chkKrovelDisplayAdj")};
    CheckBox chkKrovelSendAdj{&FraConfig[MakerPage], QStringLiteral("chkKrovelSendAdj")};
    CheckBox chkKrovelDisplayVer{&FraConfig[MakerPage], QStringLiteral("chkKrovelDisplayVer")};
    CheckBox chkKrovelSendVer{&FraConfig[MakerPage], QStringLiteral("chkKrovelSendVer")};

    // Page 7, assay options.
    Label lblAssayOptionsTitle{&FraConfig[AssayOptionsPage],
                               QStringLiteral("lblAssayOptionsTitle")};
    Frame fraTestNames{&FraConfig[AssayOptionsPage], QStringLiteral("fraTestNames")};
    ComboBox cboTestNames{&fraTestNames, QStringLiteral("cboTestNames")};
    Frame fraReportingUnits{&FraConfig[AssayOptionsPage], QStringLiteral("fraReportingUnits")};
    Label lblCurrent{&fraReportingUnits, QStringLiteral("lblCurrent")};
    Label lblCurrentUnit{&fraReportingUnits, QStringLiteral("lblCurrentUnit")};
    Label lblDefault{&fraReportingUnits, QStringLiteral("lblDefault")};
    Label lblAlternate{&fraReportingUnits, QStringLiteral("lblAlternate")};
    ControlArray<OptionButton> optAssayRptUnits{&fraReportingUnits,
                                                QStringLiteral("optAssayRptUnits"), 0, 1};
    Frame fraRepetitiveTesting{&FraConfig[AssayOptionsPage],
                               QStringLiteral("fraRepetitiveTesting")};
    ControlArray<OptionButton> optRepetitiveTests{&fraRepetitiveTesting,
                                                  QStringLiteral("optRepetitiveTests"), 0, 1};

protected:
    // Form_Load creates the data components and fills the pages; Form_Unload closes and releases
    // them, ignoring errors from Close.
    void Form_Load() override;
    void Form_Activate() override;
    // Cancel is never set, so unloading always goes on.
    void Form_Unload(qint16 &Cancel) override;

private:
    // frmConfiguration.cpp: the frame.
    void ConnectHandlers();
    void GetStrings();
    // Index is the pressed button, which is also its page number.
    void SScmdChoice_Click(qint16 Index);
    void SScmdSave_Click();
    void SScmdCancel_Click();
    void SScmdClose_Click();
    void SScmdPasswordOK_Click();
    void SScmdPasswordCancel_Click();
    // Shows Save and Cancel and fills the page on view from the record objects.
    void Display_Info();
    // focusAfter: the box the operator goes on in once the message has closed.
    void Display_Message(const QString &sMessage, qint32 nIcon, Control *focusAfter = nullptr);
    // Ends a message opened by Display_Message; the button number is not read.
    void m_frmMessage_ButtonPressed(qint32 &nButton);
    // Pops up the toolbar's help menu for the given topic; a text box is disabled meanwhile.
    void Show_HelpMenu(Control &control, qint32 lHelpContext);
    // Hands the help topic of the frame on view to the toolbar.
    void HandHelpContext();
    // Writes a page's save in one transaction: all of it or, on a failure, none of it.
    bool SaveTogether(const std::function<bool()> &body);
    // Both run the body under this form's type name, through ReportedAs and PassOnAs; event
    // handlers use Reported, and the procedures they call use PassOn.
    void Reported(const char *sHandler, const std::function<void()> &body);
    void PassOn(const char *sProcedure, const std::function<void()> &body);

    // ConfigurationLayout.cpp: the design.
    void LayOutControls();
    void ShowButtonPictures();

    // GeneralPages.cpp: pages 0, 1, 3, 5 and 6.
    void Load_Display_ComboBoxes();
    void Load_Report_Settings();
    // nPage is one of 0, 1, 3, 5 or 6, the pages Display_Info sends here.
    void DisplayGeneralPage(qint16 nPage);
    // False, with the operator told, when a list of the page has no item chosen.
    bool SaveGeneralPage(qint16 nPage);
    // Index is the option pressed, 0 or 1.
    void optReportFormat_Click(qint16 Index);
    void chkKrovelMode_Click();
    void SScmdRestore_Click();
    void txtSampleCurrent_KeyPress(qint16 Index, qint16 &KeyAscii);

    // LISPage.cpp: page 4.
    void Load_LIS_Lists();
    void DisplayLISPage();
    // As with SaveGeneralPage, a false result leaves the save's transaction to roll back.
    bool SaveLISPage();
    void chkLISSendPatients_Click();

    // TestRangesPage.cpp: page 2.
    void Populate_TestList();
    void Display_Test_Info();
    void Save_Test_Info();
    // True when every row passes, with m_limits filled; otherwise the operator is told and the
    // failing box has the focus.
    bool Validate_Ranges();
    void cboAssayName_Click();
    void txtAssayRange_KeyPress(qint16 Index, qint16 &KeyAscii);
    void txtAssayLimit_KeyPress(qint16 Index, qint16 &KeyAscii);

    // AssayOptionsPage.cpp: page 7.
    void Load_Assay_Options();
    void Display_Assay_Options();
    void Save_Assay_Options();
    void cboTestNames_Click();
    void optAssayRptUnits_Click(qint16 Index);

    // RatioDefinitions.cpp: the ratio definitions of page 3.
    void DisplayRatioDefinitions();
    void SaveRatioAvailability();
    // Index is the ratio slot pressed, 0 to 3.
    void ssCmdRatioDef_Click(qint16 Index);
    void RatioFormula_Click();
    void SSCmdRatioDefSave_Click();
    void SSCmdRatioDefCancel_Click();
    void ResetRatioDefConfigForm();
    QString FormulaText() const;

    // ReportTemplatePage.cpp: the long patient report template.
    void SScmdReportEdit_Click();
    void SScmdReportRestore_Click();
    void m_objEditReport_FinishEditing();

    // Opens and moves through every recordset; the record objects below read its current rows.
    std::shared_ptr<ConfigDAWrapper> m_objConfigDAWrapper;
    std::shared_ptr<ConfigSettings> m_objConfigSettings;
    std::shared_ptr<ConfigLISSettings> m_objConfigLISSettings;
    std::shared_ptr<ConfigEntryLabel> m_objConfigEntryLabel;
    // Reads the test record the wrapper is on; FindTest and the walks through the test recordset
    // move it.
    std::shared_ptr<ConfigTest> m_objConfigTest;
    // Reads and writes the current range record; Save_Test_Info sets its fields before each
    // Update.
    std::shared_ptr<ConfigTestRange> m_objConfigTestRange;
    // Converts limit texts between number formats and reads them as numbers.
    std::shared_ptr<Formatter> m_objFormatter;
    std::shared_ptr<RatioDefConfig> m_objRatioDefConfig;
    std::shared_ptr<RatioTest> m_objRatioTest;
    // Checks typed access codes; a refusal may carry a number of seconds to wait.
    std::shared_ptr<AccessCodes> m_objAccessCodes;
    // The open message, if any. As a QPointer it turns null if that form is destroyed, and the
    // button handler clears it.
    QPointer<frmMessage> m_frmMessage;
    // Also a QPointer, so that a control destroyed while the message is up is not given the focus.
    QPointer<Control> m_focusAfterMessage;
    // The open template editor; Form_Unload cuts its signals, closes it and releases it.
    std::shared_ptr<EditReport> m_objEditReport;
    qint16 m_nCurrentPage = FacilityPage;
    // The page whose button was pressed last, which may still be waiting behind the access code.
    qint16 m_nRequestedPage = FacilityPage;
    // Which rows of page 2 a save writes (true) or deletes (false), and their limits as
    // canonical texts, from the check to the writing.
    std::array<bool, RangeRows> m_bRowSaved{};
    // Filled by Validate_Ranges through RangeRules::Validate, and read inside the save's
    // transaction.
    RangeLimits m_limits;
    // The limits of page 2 as they were last shown, so that a save keeps those left as shown.
    ShownLimits m_shownLimits;
};
