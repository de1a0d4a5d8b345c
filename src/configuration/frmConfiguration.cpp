/*
 * Runs the settings screen's frame. Form_Load creates the data components, opens the recordsets
 * and fills every page; the page buttons switch frames, and the three coded pages pass through the
 * access-code frame first. Save hands the ranges and assay-options pages to their own procedures
 * and wraps the other pages in one transaction through SaveTogether, while Cancel redisplays the
 * page from the record objects. Messages go through one frmMessage, shown while the forms are
 * disabled. m_nRequestedPage holds the page behind the access code until the code is accepted, and
 * m_nCurrentPage is the frame on view.
 */
#include "configuration/frmConfiguration.h"

#include "components/AccessCodes.h"
#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/EditReport.h"
#include "components/Formatter.h"
#include "configuration/KeyFilter.h"
#include "dialogs/DialogTexts.h"
#include "platform/controls/Screen.h"
#include "session/HandlerTrail.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"

namespace {

// The form's name in the error trails of its handlers and procedures.
const QString TypeName = QStringLiteral("frmConfiguration");

// Dialog text numbers, read through DialogText; WaitText takes the seconds still to wait as its
// %1.
constexpr qint32 SavedText = 1202;
constexpr qint32 MessageTitleText = 122;
constexpr qint32 MessageTimeOut = 5000;
constexpr qint32 WaitText = 2700;
constexpr qint32 WrongCodeText = 265;
constexpr qint32 NotSavedText = 2704;
// A flat page button marks the page on view; all the others are raised.
constexpr qint16 FlatBevel = 0;
constexpr qint16 RaisedBevel = 4;

// The help topic of each page frame, the access-code page last; 0 opens the help index.
constexpr qint32 PageHelp[] = {34, 35, 36, 37, 39, 40, 41, 0, 0};

// The controls a right click gives help on, with their topics; index -1 for every element.
struct RightClickHelp
{
    // The control's name as the layout gives it.
    const char *sName;
    // Control array index to match, or -1 to match every element of that name.
    qint16 nIndex;
    // Help topic set on the control and passed to its right-click help menu.
    qint32 lTopic;
};

// On the ranges page only row 0 has right-click help, through index 0 of each range array.
const RightClickHelp RightClickTopics[] = {
    {"SScmdReportEdit", -1, 0},
    {"SScmdReportRestore", -1, 0},
    {"txtLISPassword", -1, 101},
    {"txtLISReceiverID", -1, 102},
    {"txtLISSenderID", -1, 103},
    {"txtLISCOM", -1, 105},
    {"txtLISSerialPort", -1, 106},
    {"chkLISDiagnostics", -1, 107},
    {"fraLISMode", -1, 108},
    {"optLISMode", -1, 108},
    {"fraLISSent", -1, 112},
    {"optLISSendMode", -1, 112},
    {"fraLISDisplayed", -1, 114},
    {"optLISDisplayMode", -1, 114},
    {"chkLISSendPatients", -1, 116},
    {"chkLISSendControls", -1, 117},
    {"chkLISHideSent", -1, 118},
    {"chkLISInvalidControls", -1, 119},
    {"chkLISInvalidAdjustment", -1, 120},
    {"chkLISDisplayPatients", -1, 121},
    {"chkLISDisplayControls", -1, 122},
    {"txtSampleCurrent", -1, 125},
    {"txtAssayRange", 0, 100},
    {"txtAssayLow", 0, 100},
    {"txtAssayHigh", 0, 100},
};

// Pages 4, 5 and 6 are reached only through the access code.
bool NeedsCode(qint16 nPage)
{
    return nPage == frmConfiguration::LISPage || nPage == frmConfiguration::SamplePage ||
           nPage == frmConfiguration::MakerPage;
}

AccessCode CodeOf(qint16 nPage)
{
    // The LIS page asks for the LIS code; the sample and maker pages both ask for the maker's
    // code.
    return nPage == frmConfiguration::LISPage ? AccessCode::LIS : AccessCode::Maker;
}

} // namespace

frmConfiguration::frmConfiguration() : Form(QStringLiteral("frmConfiguration"))
{
    LayOutControls();
    ConnectHandlers();
}

frmConfiguration::~frmConfiguration() = default;

void frmConfiguration::Reported(const char *sHandler, const std::function<void()> &body)
{
    // Passes the body to ReportedAs with this form's type name and an empty second action.
    // SScmdCancel_Click and SScmdClose_Click call ReportedAs directly and hide the ratio panel in
    // that place.
    ReportedAs(TypeName, sHandler, body, [] {});
}

void frmConfiguration::PassOn(const char *sProcedure, const std::function<void()> &body)
{
    PassOnAs(TypeName, sProcedure, body, [] {});
}

void frmConfiguration::ConnectHandlers()
{
    // Control arrays hand the pressed element's index to the handler, as SScmdChoice_Click(qint16
    // Index) takes it.
    SScmdChoice.Connect(&Control::Click, this, &frmConfiguration::SScmdChoice_Click);
    connect(&SScmdSave, &Control::Click, this, &frmConfiguration::SScmdSave_Click);
    connect(&SScmdCancel, &Control::Click, this, &frmConfiguration::SScmdCancel_Click);
    connect(&SScmdClose, &Control::Click, this, &frmConfiguration::SScmdClose_Click);
    connect(&SScmdPasswordOK, &Control::Click, this, &frmConfiguration::SScmdPasswordOK_Click);
    connect(&SScmdPasswordCancel, &Control::Click, this,
            &frmConfiguration::SScmdPasswordCancel_Click);
    // Enter in the access-code box gives the code, as OK does.
    connect(&txtPassword, &Control::KeyPress, this, [this](qint16 &KeyAscii) {
        // Any other key goes into the box as typed.
        if (KeyAscii != vbKeyReturn)
            return;
        // The Return key itself is dropped, so it is not typed into the box.
        KeyAscii = 0;
        SScmdPasswordOK.setValue(true);
    });

    // The facility-page names take only the keys KeyFilter allows in text mode; setting KeyAscii
    // to 0 drops any other key.
    const auto textFilter = [](qint16 &KeyAscii) {
        if (!KeyFilter::Allowed(KeyAscii, KeyFilter::TextMode))
            KeyAscii = 0;
    };
    connect(&txtIDName, &Control::KeyPress, this, textFilter);
    connect(&txtIDInstrument, &Control::KeyPress, this, textFilter);
    txtAssayRange.Connect(&Control::KeyPress, this, &frmConfiguration::txtAssayRange_KeyPress);
    txtAssayLow.Connect(&Control::KeyPress, this, &frmConfiguration::txtAssayLimit_KeyPress);
    txtAssayHigh.Connect(&Control::KeyPress, this, &frmConfiguration::txtAssayLimit_KeyPress);
    txtSampleCurrent.Connect(&Control::KeyPress, this,
                             &frmConfiguration::txtSampleCurrent_KeyPress);

    connect(&cboAssayName, &Control::Click, this, &frmConfiguration::cboAssayName_Click);
    optReportFormat.Connect(&Control::Click, this, &frmConfiguration::optReportFormat_Click);
    connect(&SScmdReportEdit, &Control::Click, this, &frmConfiguration::SScmdReportEdit_Click);
    connect(&SScmdReportRestore, &Control::Click, this,
            &frmConfiguration::SScmdReportRestore_Click);
    ssCmdRatioDef.Connect(&Control::Click, this, &frmConfiguration::ssCmdRatioDef_Click);
    connect(&cboRatioDefTest1, &Control::Click, this, &frmConfiguration::RatioFormula_Click);
    connect(&cboRatioDefTest2, &Control::Click, this, &frmConfiguration::RatioFormula_Click);
    connect(&SSCmdRatioDefSave, &Control::Click, this, &frmConfiguration::SSCmdRatioDefSave_Click);
    connect(&SSCmdRatioDefCancel, &Control::Click, this,
            &frmConfiguration::SSCmdRatioDefCancel_Click);
    connect(&chkLISSendPatients, &Control::Click, this,
            &frmConfiguration::chkLISSendPatients_Click);
    connect(&SScmdRestore, &Control::Click, this, &frmConfiguration::SScmdRestore_Click);
    connect(&chkKrovelMode, &Control::Click, this, &frmConfiguration::chkKrovelMode_Click);
    connect(&cboTestNames, &Control::Click, this, &frmConfiguration::cboTestNames_Click);
    optAssayRptUnits.Connect(&Control::Click, this, &frmConfiguration::optAssayRptUnits_Click);

    // Each page frame gets its help topic by its index, 0 to 8; HandHelpContext later hands the
    // topic of the frame on view to the toolbar.
    for (Frame &page : FraConfig)
        page.setHelpContextID(PageHelp[page.Index()]);
    // Only children that are Controls can carry help; any other kind is skipped.
    for (ControlBase *base : Controls()) {
        auto *control = qobject_cast<Control *>(base);
        if (!control)
            continue;
        for (const RightClickHelp &help : RightClickTopics) {
            // The name must match, and the index too unless the entry's index is -1.
            if (control->Name() != QLatin1String(help.sName) ||
                (help.nIndex >= 0 && control->Index() != help.nIndex))
                continue;
            control->setHelpContextID(help.lTopic);
            // A right click pops up the help menu with the topic set just above; other buttons do
            // nothing here.
            connect(control, &Control::MouseDown, this,
                    [this, control](qint16 Button, qint16, float, float) {
                        if (Button == vbRightButton)
                            Show_HelpMenu(*control, control->HelpContextID());
                    });
        }
    }
}

void frmConfiguration::Form_Load()
{
    Reported("Form_Load", [this] {
        m_objConfigDAWrapper = New<ConfigDAWrapper>();
        m_objConfigSettings = New<ConfigSettings>();
        m_objConfigLISSettings = New<ConfigLISSettings>();
        m_objConfigEntryLabel = New<ConfigEntryLabel>();
        m_objConfigTest = New<ConfigTest>();
        m_objConfigTestRange = New<ConfigTestRange>();
        m_objFormatter = New<Formatter>();
        m_objRatioDefConfig = New<RatioDefConfig>();
        m_objRatioTest = New<RatioTest>();
        m_objAccessCodes = New<AccessCodes>();

        ConfigDAWrapper &wrapper = *m_objConfigDAWrapper;
        // Each recordset is opened before the record objects that read it are attached;
        // ConfigSettings and ConfigLISSettings both attach to the config recordset.
        wrapper.Open(ConfigRecordsetNumber);
        m_objConfigSettings->Attach(wrapper.Recordsets());
        m_objConfigLISSettings->Attach(wrapper.Recordsets());
        wrapper.Open(EntryLabelRecordsetNumber);
        m_objConfigEntryLabel->Attach(wrapper.Recordsets());
        wrapper.Open(TestRecordsetNumber);
        m_objConfigTest->Attach(wrapper.Recordsets());
        wrapper.Open(TestRangeRecordsetNumber);
        m_objConfigTestRange->Attach(wrapper.Recordsets());
        wrapper.Open(RatioDefRecordsetNumber);
        m_objRatioDefConfig->Attach(wrapper.Recordsets());
        wrapper.Open(RatioTestRecordsetNumber);
        m_objRatioTest->Attach(wrapper.Recordsets());

        ApplyModeColors();
        ShowButtonPictures();
        const double toolbarHeight = SessionToolBar().Height();
        // Fills the screen below the toolbar. With a screen 600 high and a toolbar 50 high, the
        // form starts at y 50 and is 550 high.
        Move(0, toolbarHeight, Screen::Width(), Screen::Height() - toolbarHeight);

        // The lists of every page are filled before the first page is shown.
        Populate_TestList();
        Load_Assay_Options();
        Load_Report_Settings();
        Load_Display_ComboBoxes();
        Load_LIS_Lists();
        GetStrings();
        // Opens the facility page, which asks for no code.
        SScmdChoice_Click(FacilityPage);
        SetFontCharset(*this);
    });
}

void frmConfiguration::Form_Activate()
{
    Reported("Form_Activate", [this] { HandHelpContext(); });
}

void frmConfiguration::Form_Unload(qint16 &)
{
    // Every error is ignored, so one failing Close does not keep the others from closing.
    const auto quietly = [](const auto &close) {
        try {
            close();
        } catch (const ComError &) {
        }
    };
    // Record objects are closed first and then released; the wrapper they were attached to is
    // released last.
    quietly([this] { m_objConfigSettings->Close(); });
    quietly([this] { m_objConfigLISSettings->Close(); });
    quietly([this] { m_objConfigEntryLabel->Close(); });
    quietly([this] { m_objConfigTest->Close(); });
    quietly([this] { m_objConfigTestRange->Close(); });
    quietly([this] { m_objRatioDefConfig->Close(); });
    quietly([this] { m_objRatioTest->Close(); });
    m_objConfigSettings.reset();
    m_objConfigLISSettings.reset();
    m_objConfigEntryLabel.reset();
    m_objConfigTest.reset();
    m_objConfigTestRange.reset();
    m_objRatioDefConfig.reset();
    m_objRatioTest.reset();
    m_objConfigDAWrapper.reset();
    if (m_objEditReport) {
        // Its signals are cut before it closes, so nothing it emits while closing reaches this
        // form's handlers.
        disconnect(m_objEditReport.get(), nullptr, this, nullptr);
        quietly([this] { m_objEditReport->Close(); });
        m_objEditReport.reset();
    }
}

void frmConfiguration::SScmdChoice_Click(qint16 Index)
{
    Reported("SScmdChoice_Click", [this, Index] {
        // Pressing the button of the page on view neither re-reads nor redraws it.
        if (SScmdChoice[Index].BevelWidth() == FlatBevel)
            return;
        for (SSCommand &button : SScmdChoice)
            button.setBevelWidth(button.Index() == Index ? FlatBevel : RaisedBevel);
        // Remembered, so that an accepted code opens the page that was asked for.
        m_nRequestedPage = Index;
        // All nine frames are hidden; then one is shown, either the page itself or the access-code
        // page.
        for (Frame &frame : FraConfig)
            frame.setVisible(false);
        // A page without a code shows at once, and Display_Info brings back Save and Cancel.
        if (!NeedsCode(Index)) {
            FraConfig[Index].setVisible(true);
            m_nCurrentPage = Index;
            Display_Info();
            return;
        }
        // The access page has no Save or Cancel; Display_Info shows them again once the code is
        // accepted.
        SScmdSave.setVisible(false);
        SScmdCancel.setVisible(false);
        // The note and the box are cleared, so neither the last failure nor a code typed earlier
        // is still there on a new visit.
        lblPasswordIncorrect.setVisible(false);
        txtPassword.setText(QString());
        FraConfig[AccessPage].setVisible(true);
        m_nCurrentPage = AccessPage;
        if (Visible())
            txtPassword.SetFocus();
        // The toolbar's help topic becomes the access page's, which is 0 in PageHelp (the help
        // index).
        HandHelpContext();
    });
}

void frmConfiguration::SScmdPasswordOK_Click()
{
    Reported("SScmdPasswordOK_Click", [this] {
        // The typed code is checked against the kind of code the requested page needs.
        const AccessCheck check =
            m_objAccessCodes->Check(CodeOf(m_nRequestedPage), txtPassword.Text());
        if (!check.granted) {
            // During a lockout the note shows the seconds still to wait, so a secondsToWait of 30
            // puts 30 into WaitText's %1; otherwise it shows the plain wrong-code text.
            lblPasswordIncorrect.setCaption(check.secondsToWait > 0
                                                ? DialogText(WaitText).arg(check.secondsToWait)
                                                : DialogText(WrongCodeText));
            lblPasswordIncorrect.setVisible(true);
            // The box is cleared for another try and keeps the focus.
            txtPassword.setText(QString());
            txtPassword.SetFocus();
            return;
        }
        FraConfig[AccessPage].setVisible(false);
        FraConfig[m_nRequestedPage].setVisible(true);
        m_nCurrentPage = m_nRequestedPage;
        Display_Info();
    });
}

void frmConfiguration::SScmdPasswordCancel_Click()
{
    // Cancel on the code page goes back to the facility page by setting that page's button.
    Reported("SScmdPasswordCancel_Click", [this] { SScmdChoice[FacilityPage].setValue(true); });
}

void frmConfiguration::Display_Info()
{
    PassOn("Display_Info", [this] {
        SScmdSave.setVisible(true);
        SScmdCancel.setVisible(true);
        // The ranges, LIS and assay-options pages have their own display procedures; pages 0, 1,
        // 3, 5 and 6 go through DisplayGeneralPage.
        switch (m_nCurrentPage) {
        case RangesPage:
            Display_Test_Info();
            break;
        case LISPage:
            DisplayLISPage();
            break;
        case AssayOptionsPage:
            Display_Assay_Options();
            break;
        default:
            DisplayGeneralPage(m_nCurrentPage);
            break;
        }
        HandHelpContext();
    });
}

bool frmConfiguration::SaveTogether(const std::function<bool()> &body)
{
    m_objConfigDAWrapper->BeginTrans();
    try {
        // A body that returns false, such as a page that fails its checks, has whatever it wrote
        // rolled back.
        if (!body()) {
            m_objConfigDAWrapper->RollbackTrans();
            return false;
        }
        m_objConfigDAWrapper->CommitTrans();
        return true;
    } catch (const ComError &) {
        // Nothing of the page is stored, and the record objects hold the stored values again.
        m_objConfigDAWrapper->RollbackTrans();
        // The error is rethrown to the caller, which reports it.
        throw;
    }
}

void frmConfiguration::SScmdSave_Click()
{
    try {
        // The ranges and assay-options pages are saved by their own procedures, which show their
        // own messages.
        if (m_nCurrentPage == RangesPage) {
            Save_Test_Info();
            return;
        }
        if (m_nCurrentPage == AssayOptionsPage) {
            Save_Assay_Options();
            return;
        }
        const qint16 nPage = m_nCurrentPage;
        const bool bSaved = SaveTogether([this, nPage] {
            // The page's save writes its fields into the config record. The record is updated only
            // when the fields pass, and SaveTogether then commits or rolls back.
            const bool bValid = nPage == LISPage ? SaveLISPage() : SaveGeneralPage(nPage);
            if (bValid)
                m_objConfigDAWrapper->Update(ConfigRecordsetNumber);
            return bValid;
        });
        if (bSaved)
            Display_Message(DialogText(SavedText), MsgIcon::Information);
    } catch (const ComError &error) {
        // On a ComError the ratio panel is hidden and the error is reported with its trail. The
        // operator is then told nothing was saved; that message goes through Reported, so a
        // failure there is reported too.
        SSpnlRatioDefSettings.setVisible(false);
        ReportError(error.number(),
                    ScreenTrail(error.source(), TypeName, QStringLiteral("SScmdSave_Click")),
                    QString());
        Reported("SScmdSave_Click",
                 [this] { Display_Message(DialogText(NotSavedText), MsgIcon::Exclamation); });
    }
}

void frmConfiguration::SScmdCancel_Click()
{
    ReportedAs(
        TypeName, "SScmdCancel_Click",
        [this] {
            // Refills the page from the record objects, dropping the operator's edits, and then
            // resets the ratio panel.
            Display_Info();
            ResetRatioDefConfigForm();
        },
        [this] { SSpnlRatioDefSettings.setVisible(false); });
}

void frmConfiguration::SScmdClose_Click()
{
    ReportedAs(
        TypeName, "SScmdClose_Click",
        [this] {
            // Hides the form and shows the toolbar's home; the form stays loaded.
            Hide();
            SessionToolBar().ShowHome();
            ResetRatioDefConfigForm();
        },
        [this] { SSpnlRatioDefSettings.setVisible(false); });
}

void frmConfiguration::Display_Message(const QString &sMessage, qint32 nIcon, Control *focusAfter)
{
    PassOn("Display_Message", [this, &sMessage, nIcon, focusAfter] {
        // Remembered for the button handler, which gives this control the focus once the message
        // closes.
        m_focusAfterMessage = focusAfter;
        // The forms stay disabled while the message is up; m_frmMessage_ButtonPressed enables them
        // again.
        EnableForms(false);
        if (m_frmMessage)
            disconnect(m_frmMessage, nullptr, this, nullptr);
        m_frmMessage = new frmMessage;
        connect(m_frmMessage, &frmMessage::ButtonPressed, this,
                &frmConfiguration::m_frmMessage_ButtonPressed);
        m_frmMessage->Display(sMessage, MsgButtons::OK, nIcon, DialogText(MessageTitleText), false,
                              MessageTimeOut, MsgAnswer::OK);
    });
}

void frmConfiguration::m_frmMessage_ButtonPressed(qint32 &)
{
    Reported("m_frmMessage_ButtonPressed", [this] {
        // The pointer is cleared, so that no message counts as open.
        m_frmMessage = nullptr;
        EnableForms(true);
        // The focus returns only while the form is on view, for example to the failing limit box
        // after a range message.
        if (m_focusAfterMessage && Visible())
            m_focusAfterMessage->SetFocus();
        m_focusAfterMessage = nullptr;
    });
}

void frmConfiguration::Show_HelpMenu(Control &control, qint32 lHelpContext)
{
    PassOn("Show_HelpMenu", [this, &control, lHelpContext] {
        // A text box would pop up its own edit menu over the help menu.
        const bool bTextBox = control.Kind() == ControlKind::TextBox;
        if (bTextBox)
            control.setEnabled(false);
        SessionToolBar().PopupHelp(*this, lHelpContext);
        if (bTextBox)
            control.setEnabled(true);
    });
}

void frmConfiguration::HandHelpContext()
{
    // Uses the frame on view, which is the access page while a code is being asked for.
    SessionToolBar().SetHelpContext(FraConfig[m_nCurrentPage].HelpContextID());
}
