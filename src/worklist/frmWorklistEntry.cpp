/*
 * Runs the worklist entry screen's life cycle and its switching between the four kind panels. The
 * constructor gives every control its parent and name, lays the controls out and wires their
 * handlers. Form_Load opens the record objects and reads the settings, and Form_Activate presses
 * kind button 0 on the first activation. Each kind button press goes through SScmdChoice_Click to
 * ShowKindPanel, which sets m_lEntryType. KindCollab, Records and CurrentCollab hand the record
 * objects to the rest of the screen and to the worklist display. Form_Unload closes and releases
 * those objects and unsubscribes from the LIS channel, and the destructor does the same if
 * Form_Unload did not.
 */
#include "worklist/frmWorklistEntry.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/LISLink.h"
#include "components/QCData.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/PickerLocale.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"
#include "worklist/ShownEntry.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"
#include "worklist/WorklistKinds.h"
#include "worklist/frmWorklistDisplay.h"

#include <array>

namespace {

// The kind panels not shown are parked out of the way, small.
constexpr double PanelLeft = 3000;
constexpr double PanelTop = 120;
constexpr double PanelWidth = 12135;
constexpr double PanelHeight = 7335;
// The parked place and side of each hidden panel. ShowKindPanel moves the shown panel to PanelLeft
// and PanelTop with the full width and height, and every other panel here.
constexpr double ParkedLeft = 120;
constexpr double ParkedTop = 9480;
constexpr double ParkedSize = 375;

// Bevel widths for the kind buttons: the pressed kind is drawn flat, and the others are drawn
// raised.
constexpr qint16 FlatBevel = 0;
constexpr qint16 RaisedBevel = 4;

// Text number looked up through EntryText for the caption of the LIS wait panel in Form_Load.
constexpr qint32 LISWaitText = 1192;

// Takes the pointer by reference, so it resets the member itself. A null pointer is skipped, so a
// second call or a call on an object that was never opened does nothing.
template <typename T> void CloseAndRelease(std::shared_ptr<T> &objRecords)
{
    if (!objRecords)
        return;
    objRecords->Close();
    objRecords.reset();
}

} // namespace

// The kind buttons and the kind panels are both arrays over 0 to 3, and ShowKindPanel pairs them
// by the same index. The per-kind panel objects bind to these controls. They are declared after
// the controls in the class, so the controls are built before the panel objects.
frmWorklistEntry::frmWorklistEntry()
    : Form(QStringLiteral("frmWorklistEntry")), lblWorklist(this, QStringLiteral("lblWorklist")),
      fraContainer(this, QStringLiteral("fraContainer")),
      fraEntryOptions(&fraContainer, QStringLiteral("fraEntryOptions")),
      chkAutoIncrement(&fraEntryOptions, QStringLiteral("chkAutoIncrement")),
      chkSkipName(&fraEntryOptions, QStringLiteral("chkSkipName")),
      chkSkipDemographics(&fraEntryOptions, QStringLiteral("chkSkipDemographics")),
      fraEntryType(&fraContainer, QStringLiteral("fraEntryType")),
      SScmdChoice(&fraEntryType, QStringLiteral("SScmdChoice"), 0, 3),
      fraWorklist(&fraContainer, QStringLiteral("fraWorklist"), 0, 3),
      lblPatientMain(&fraWorklist[0], QStringLiteral("lblPatientMain")),
      lblPatientSample(&fraWorklist[0], QStringLiteral("lblPatientSample")),
      txtPatientCupNum(&fraWorklist[0], QStringLiteral("txtPatientCupNum")),
      chkPatientDilution(&fraWorklist[0], QStringLiteral("chkPatientDilution")),
      txtPatientDilution(&fraWorklist[0], QStringLiteral("txtPatientDilution")),
      lblPatientAccession(&fraWorklist[0], QStringLiteral("lblPatientAccession")),
      txtPatientAccession(&fraWorklist[0], QStringLiteral("txtPatientAccession")),
      lblPatientLast(&fraWorklist[0], QStringLiteral("lblPatientLast")),
      txtPatientLast(&fraWorklist[0], QStringLiteral("txtPatientLast")),
      lblPatientFirst(&fraWorklist[0], QStringLiteral("lblPatientFirst")),
      txtPatientFirst(&fraWorklist[0], QStringLiteral("txtPatientFirst")),
      lblPatientID(&fraWorklist[0], QStringLiteral("lblPatientID")),
      txtPatientID(&fraWorklist[0], QStringLiteral("txtPatientID")),
      lblPatientSex(&fraWorklist[0], QStringLiteral("lblPatientSex")),
      txtPatientSex(&fraWorklist[0], QStringLiteral("txtPatientSex")),
      lblPatientBirth(&fraWorklist[0], QStringLiteral("lblPatientBirth")),
      txtPatientBirth(&fraWorklist[0], QStringLiteral("txtPatientBirth")),
      lblPatientDoctor(&fraWorklist[0], QStringLiteral("lblPatientDoctor")),
      txtPatientPhysician(&fraWorklist[0], QStringLiteral("txtPatientPhysician")),
      lblPatientComments(&fraWorklist[0], QStringLiteral("lblPatientComments")),
      txtPatientComments(&fraWorklist[0], QStringLiteral("txtPatientComments")),
      lblControlMain(&fraWorklist[1], QStringLiteral("lblControlMain")),
      lblControlSample(&fraWorklist[1], QStringLiteral("lblControlSample")),
      txtControlCupNum(&fraWorklist[1], QStringLiteral("txtControlCupNum")),
      chkControlDilution(&fraWorklist[1], QStringLiteral("chkControlDilution")),
      txtControlDilution(&fraWorklist[1], QStringLiteral("txtControlDilution")),
      lblControlName(&fraWorklist[1], QStringLiteral("lblControlName")),
      cmbControlName(&fraWorklist[1], QStringLiteral("cmbControlName")),
      lblControlLot(&fraWorklist[1], QStringLiteral("lblControlLot")),
      cmbControlLot(&fraWorklist[1], QStringLiteral("cmbControlLot")),
      lblControlLevel(&fraWorklist[1], QStringLiteral("lblControlLevel")),
      cmbControlLevel(&fraWorklist[1], QStringLiteral("cmbControlLevel")),
      lblAdjustorMain(&fraWorklist[2], QStringLiteral("lblAdjustorMain")),
      lblAdjustorSample(&fraWorklist[2], QStringLiteral("lblAdjustorSample")),
      txtAdjustorCupNum(&fraWorklist[2], QStringLiteral("txtAdjustorCupNum")),
      lblAdjustorTest(&fraWorklist[2], QStringLiteral("lblAdjustorTest")),
      cmbAdjustorTest(&fraWorklist[2], QStringLiteral("cmbAdjustorTest")),
      lblAdjustorKit(&fraWorklist[2], QStringLiteral("lblAdjustorKit")),
      cmbAdjustorKitLot(&fraWorklist[2], QStringLiteral("cmbAdjustorKitLot")),
      lblAdjustorLot(&fraWorklist[2], QStringLiteral("lblAdjustorLot")),
      lblAdjustorLotValue(&fraWorklist[2], QStringLiteral("lblAdjustorLotValue")),
      lblAdjustorLevel(&fraWorklist[2], QStringLiteral("lblAdjustorLevel")),
      cmbAdjustorLevel(&fraWorklist[2], QStringLiteral("cmbAdjustorLevel")),
      lblVerifierMain(&fraWorklist[3], QStringLiteral("lblVerifierMain")),
      lblVerifierSampleCup(&fraWorklist[3], QStringLiteral("lblVerifierSampleCup")),
      txtVerifierCupNum(&fraWorklist[3], QStringLiteral("txtVerifierCupNum")),
      chkVerifierDilution(&fraWorklist[3], QStringLiteral("chkVerifierDilution")),
      txtVerifierDilution(&fraWorklist[3], QStringLiteral("txtVerifierDilution")),
      lblVerifierAccession(&fraWorklist[3], QStringLiteral("lblVerifierAccession")),
      txtVerifierAccession(&fraWorklist[3], QStringLiteral("txtVerifierAccession")),
      lblVerifierLot(&fraWorklist[3], QStringLiteral("lblVerifierLot")),
      txtVerifierLot(&fraWorklist[3], QStringLiteral("txtVerifierLot")),
      lblVerifierLevel(&fraWorklist[3], QStringLiteral("lblVerifierLevel")),
      txtVerifierLevel(&fraWorklist[3], QStringLiteral("txtVerifierLevel")),
      lblVerifierLowRange(&fraWorklist[3], QStringLiteral("lblVerifierLowRange")),
      txtVerifierLowRange(&fraWorklist[3], QStringLiteral("txtVerifierLowRange")),
      lblVerifierHighRange(&fraWorklist[3], QStringLiteral("lblVerifierHighRange")),
      txtVerifierHighRange(&fraWorklist[3], QStringLiteral("txtVerifierHighRange")),
      SScmdSearch(&fraContainer, QStringLiteral("SScmdSearch")),
      SScmdPrevious(&fraContainer, QStringLiteral("SScmdPrevious")),
      SScmdNext(&fraContainer, QStringLiteral("SScmdNext")),
      SSCmdAdd(&fraContainer, QStringLiteral("SSCmdAdd")),
      SScmdSave(&fraContainer, QStringLiteral("SScmdSave")),
      SScmdDelete(&fraContainer, QStringLiteral("SScmdDelete")),
      SScmdWorklistDisplay(&fraContainer, QStringLiteral("SScmdWorklistDisplay")),
      SScmdClose(&fraContainer, QStringLiteral("SScmdClose")),
      SSpnlPendingLISTests(this, QStringLiteral("SSpnlPendingLISTests")),
      SSpnlLISWait(this, QStringLiteral("SSpnlLISWait")),
      KrovelCalendar1(this, QStringLiteral("KrovelCalendar1")),
      SSpnlDupSampleCupRecs(this, QStringLiteral("SSpnlDupSampleCupRecs")),
      lblDSCRPnlLabels(&SSpnlDupSampleCupRecs, QStringLiteral("lblDSCRPnlLabels"), 0, 3),
      lblDSCRHeaderLabels(&SSpnlDupSampleCupRecs, QStringLiteral("lblDSCRHeaderLabels"), 0, 3),
      lstvDupSampleCupRecs(&SSpnlDupSampleCupRecs, QStringLiteral("lstvDupSampleCupRecs")),
      SScmdDSCROK(&SSpnlDupSampleCupRecs, QStringLiteral("SScmdDSCROK")),
      SSpnlFoundRes(this, QStringLiteral("SSpnlFoundRes")),
      lblFoundResPnlLabels(&SSpnlFoundRes, QStringLiteral("lblFoundResPnlLabels"), 0, 2),
      lblFoundResHeaderLabels(&SSpnlFoundRes, QStringLiteral("lblFoundResHeaderLabels"), 0, 3),
      lstvFoundResults(&SSpnlFoundRes, QStringLiteral("lstvFoundResults")),
      SScmdFoundResOK(&SSpnlFoundRes, QStringLiteral("SScmdFoundResOK")),
      SScmdFoundResCancel(&SSpnlFoundRes, QStringLiteral("SScmdFoundResCancel")),
      imgListWorklist(this, QStringLiteral("imgListWorklist")),
      tmrLISTO(this, QStringLiteral("tmrLISTO"))
{
    LayOutControls();
    ConnectHandlers();
}

// The channel keeps a plain pointer to the screen: it must not outlive the subscription, also
// when the unload failed before it came to unsubscribing.
frmWorklistEntry::~frmWorklistEntry()
{
    // UnsubscribeLISEvents runs only while a channel is still held, whether or not Form_Unload got
    // as far as its own call.
    if (m_objLISChannel)
        UnsubscribeLISEvents();
}

void frmWorklistEntry::ConnectHandlers()
{
    // One connection serves the whole button array, and the handler receives the pressed button's
    // Index.
    SScmdChoice.Connect(&Control::Click, this, &frmWorklistEntry::SScmdChoice_Click);
    // Pairs each button with its member handler, and the loop below connects the pairs one by one.
    const std::pair<SSCommand *, void (frmWorklistEntry::*)()> buttons[] = {
        {&SScmdClose, &frmWorklistEntry::SScmdClose_Click},
        {&SScmdWorklistDisplay, &frmWorklistEntry::SScmdWorklistDisplay_Click},
        {&SScmdPrevious, &frmWorklistEntry::SScmdPrevious_Click},
        {&SScmdNext, &frmWorklistEntry::SScmdNext_Click},
        {&SSCmdAdd, &frmWorklistEntry::SSCmdAdd_Click},
        {&SScmdSave, &frmWorklistEntry::SScmdSave_Click},
        {&SScmdDelete, &frmWorklistEntry::SScmdDelete_Click},
        {&SScmdSearch, &frmWorklistEntry::SScmdSearch_Click},
        {&SScmdDSCROK, &frmWorklistEntry::SScmdDSCROK_Click},
        {&SScmdFoundResOK, &frmWorklistEntry::SScmdFoundResOK_Click},
        {&SScmdFoundResCancel, &frmWorklistEntry::SScmdFoundResCancel_Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &Control::Click, this, handler);
    // Enter in the duplicate-cup list is its OK.
    connect(&lstvDupSampleCupRecs, &Control::KeyDown, this, [this](qint16 &KeyCode, qint16 Shift) {
        // Only a plain Enter counts: with Shift, Ctrl or Alt held down, the key does nothing here.
        if (KeyCode == vbKeyReturn && Shift == 0)
            SScmdDSCROK_Click();
    });
    // While the found-records panel is up (its buttons answer keys only while they show), Enter
    // is its OK and Escape its Cancel; a double click on a found entry opens it too.
    SScmdFoundResOK.setDefault(true);
    SScmdFoundResCancel.setCancel(true);
    connect(&lstvFoundResults, &Control::DblClick, this, &frmWorklistEntry::SScmdFoundResOK_Click);

    // All three dilution boxes share DilutionClicked, and each passes its own procedure name for
    // the error report.
    connect(&chkPatientDilution, &Control::Click, this, [this] {
        DilutionClicked(chkPatientDilution, txtPatientDilution, "chkPatientDilution_Click");
    });
    connect(&chkControlDilution, &Control::Click, this, [this] {
        DilutionClicked(chkControlDilution, txtControlDilution, "chkControlDilution_Click");
    });
    connect(&chkVerifierDilution, &Control::Click, this, [this] {
        DilutionClicked(chkVerifierDilution, txtVerifierDilution, "chkVerifierDilution_Click");
    });
    connect(&chkSkipName, &Control::Click, this, &frmWorklistEntry::chkSkipName_Click);
    connect(&chkSkipDemographics, &Control::Click, this,
            &frmWorklistEntry::chkSkipDemographics_Click);
    // A text box of the control layer raises no Click: the release of the left button is one.
    connect(&txtPatientBirth, &Control::MouseUp, this, [this](qint16 Button, qint16, float, float) {
        // Right and middle clicks do not open the birth-date picker.
        if (Button == vbLeftButton)
            txtPatientBirth_Click();
    });

    // These lists are filled when they drop down. Form_Activate calls the adjustor test and
    // control name handlers directly the first time.
    const std::pair<ComboBox *, void (frmWorklistEntry::*)()> lists[] = {
        {&cmbAdjustorTest, &frmWorklistEntry::cmbAdjustorTest_DropDown},
        {&cmbAdjustorKitLot, &frmWorklistEntry::cmbAdjustorKitLot_DropDown},
        {&cmbAdjustorLevel, &frmWorklistEntry::cmbAdjustorLevel_DropDown},
        {&cmbControlName, &frmWorklistEntry::cmbControlName_DropDown},
        {&cmbControlLot, &frmWorklistEntry::cmbControlLot_DropDown},
        {&cmbControlLevel, &frmWorklistEntry::cmbControlLevel_DropDown},
    };
    for (const auto &[list, handler] : lists)
        connect(list, &ComboBox::DropDown, this, handler);
    // The kit lot list also reacts to a pick, besides filling itself on drop-down.
    connect(&cmbAdjustorKitLot, &Control::Click, this, &frmWorklistEntry::cmbAdjustorKitLot_Click);

    // Cancel is never set, so leaving the accession box is never refused here. The handler only
    // starts the look-up of orders for the accession.
    connect(&txtPatientAccession, &Control::Validate, this, [this](bool &Cancel) {
        Q_UNUSED(Cancel);
        txtPatientAccession_Validate();
    });
    // The timer's Elapsed runs tmrLISTO_Timer, which belongs with the host query wait.
    connect(&tmrLISTO, &Timer::Elapsed, this, &frmWorklistEntry::tmrLISTO_Timer);

    connect(&KrovelCalendar1, &KrovelCalendar::Accept, this,
            &frmWorklistEntry::KrovelCalendar1_Accept);
    connect(&KrovelCalendar1, &KrovelCalendar::Cancel, this,
            &frmWorklistEntry::KrovelCalendar1_Cancel);

    // The key filters, the leave checks and the right-click help are connected last, after the
    // handlers above.
    ConnectFieldRules();
    ConnectRightClickHelp();
}

void frmWorklistEntry::Form_Load()
{
    // The body runs under Reported with the procedure name, as in every handler of this screen.
    Reported("Form_Load", [this] {
        // Must come first, because the settings read below and m_objPatWLCollab at the next steps
        // come from these objects.
        OpenRecordObjects();
        KrovelCalendar1.setLocaleID(PickerLocaleOf(g_nLanguage));
        // A LIS link is made only when the settings name a LIS mode other than 0, so m_objLISLink
        // stays null without LIS.
        if (m_objCollabSettings->LISMode() != 0)
            m_objLISLink = New<LISLinkFactory>()->GetLink();
        m_objPatWLCollab->SetNextSampleCupNum(0);
        ApplyEntryDefaults();

        KrovelCalendar1.setVisible(false);
        // Brings the picker to the front, so it lies above the panels when it is later shown.
        KrovelCalendar1.ZOrder(0);
        for (SSPanel *overlay :
             {&SSpnlDupSampleCupRecs, &SSpnlPendingLISTests, &SSpnlFoundRes, &SSpnlLISWait})
            overlay->setVisible(false);
        SSpnlLISWait.setCaption(EntryText(LISWaitText));

        m_frmMsgForm.clear();
        // Called for its effect, so the search dialog exists from load on; the returned dialog is
        // not kept here.
        SearchDialog();
        bErrorFlag = false;
        m_bRecordDisplayed = false;
        m_nLastAddedCup = 0;
        // -1 is the same starting value the class declares for the message state.
        m_lMsgState = -1;
        m_bActivatedOnce = false;
        m_dupCupLook = {};
        m_objFormatter = New<Formatter>();

        m_lDateFormat = m_objCollabSettings->DateFormat();
        m_lNumberFormat = m_objCollabSettings->NumberFormat();
        // Date formats 1 to 3 map to calendar orders 0 to 2; format 2, for example, gives order 1.
        // Any other format leaves the calendar's order as it was.
        if (m_lDateFormat >= 1 && m_lDateFormat <= 3)
            KrovelCalendar1.setDateOrder(static_cast<qint16>(m_lDateFormat - 1));
        m_nLISMode = m_objCollabSettings->LISMode();
        m_lKeyBeforeSearch = 0;
        m_foundCriteria = {};

        LoadCaptions();
        SetupPatientLabels();
        ApplyModeColors();
        ShowButtonPictures(*this, imgListWorklist);
        const double dToolBarHeight = SessionToolBar().Height();
        // Fills the screen below the toolbar. With a toolbar 600 high on a screen 9000 high, the
        // form's top is 600 and its height is 8400.
        Move(0, dToolBarHeight, Screen::Width(), Screen::Height() - dToolBarHeight);
        SetFontCharset(*this);
    });
}

void frmWorklistEntry::OpenRecordObjects()
{
    // Both factories are local, and only the objects they hand out are kept in members.
    const std::shared_ptr<CollabFactory> objFactory = New<CollabFactory>();
    const std::shared_ptr<QCDECollabFactory> objQCFactory = New<QCDECollabFactory>();
    m_objPatWLCollab = objFactory->GetPatWLCollab();
    m_objVerWLCollab = objFactory->GetVerWLCollab();
    m_objAdjWLCollab = objFactory->GetAdjWLCollab();
    m_objCtlWLCollab = objFactory->GetCtlWLCollab();
    m_objCollabSettings = objFactory->GetCollabSettings();
    m_objLISTests = objFactory->GetLISTests();
    // AdjData and CtlData are made here directly, not by a factory. SScmdWorklistDisplay_Click
    // replaces them later.
    m_objAdjData = New<AdjData>();
    m_objCtlData = New<CtlData>();
    m_objTestsControls = objQCFactory->GetTestsControlsCollab();
    // Only these two QC objects are opened explicitly here.
    m_objTestsControls->Open();
    m_objTests = objQCFactory->GetTestsCollab();
    m_objTests->Open();
}

void frmWorklistEntry::ApplyEntryDefaults()
{
    const auto tick = [](bool bTicked) {
        return bTicked ? vbChecked : vbUnchecked;
    };
    // Each box starts ticked exactly when its setting is true.
    chkAutoIncrement.setValue(tick(m_objCollabSettings->AutoIncrement()));
    chkSkipName.setValue(tick(m_objCollabSettings->SkipName()));
    chkSkipDemographics.setValue(tick(m_objCollabSettings->SkipDemographics()));
}

void frmWorklistEntry::Form_Activate()
{
    Reported("Form_Activate", [this] {
        // Formats saved on the settings screen apply from the next display on.
        m_lDateFormat = m_objCollabSettings->DateFormat();
        m_lNumberFormat = m_objCollabSettings->NumberFormat();
        if (m_lDateFormat >= 1 && m_lDateFormat <= 3)
            KrovelCalendar1.setDateOrder(static_cast<qint16>(m_lDateFormat - 1));
        LocateDisplayedRecord();
        // On the first activation only, fills the two head lists and then presses kind button 0.
        // The flag is set before the press, so this block never runs again.
        if (!m_bActivatedOnce) {
            cmbAdjustorTest_DropDown();
            cmbControlName_DropDown();
            m_bActivatedOnce = true;
            SScmdChoice[0].setValue(true);
        }
        // Before any kind is chosen, m_lEntryType is 0 and no help context is passed to the
        // toolbar.
        if (KindInfo(m_lEntryType))
            HandHelpToToolbar(SScmdChoice[KindIndex(m_lEntryType)].HelpContextID());
    });
}

void frmWorklistEntry::Form_Deactivate()
{
    bErrorFlag = false;
}

void frmWorklistEntry::SScmdChoice_Click(qint16 Index)
{
    // Raised for the whole switch and lowered after it, so other handlers can tell that a kind
    // switch is under way.
    m_bSwitchingKind = true;
    Reported("SScmdChoice_Click", [this, Index] {
        // bFromWLDisplay is consumed here, so only the one switch that follows ShowForEdit sees
        // it.
        const ShownEntry::KindChoice choice = ShownEntry::OnKindChoice(bFromWLDisplay);
        bFromWLDisplay = false;
        if (choice.bReread)
            Refresh_Worklist();
        m_bRecordDisplayed = choice.bShowCurrent;
        ShowKindPanel(Index);
        // Even when asked for, the current entry is shown only as far as ShownEntry::ShowsCurrent
        // allows, given whether the kind has records.
        m_bRecordDisplayed = ShownEntry::ShowsCurrent(m_bRecordDisplayed, No_Records());
        if (m_bRecordDisplayed) {
            Display_Record();
        } else {
            // Without auto-increment, the last added cup is forgotten, so the emptied panel
            // proposes no number from it.
            if (chkAutoIncrement.Value() != vbChecked)
                m_nLastAddedCup = 0;
            Clear_Info();
        }
        HandHelpToToolbar(SScmdChoice[Index].HelpContextID());
    });
    m_bSwitchingKind = false;
}

void frmWorklistEntry::ShowKindPanel(qint16 Index)
{
    // m_lEntryType is 1-based, so pressing button 2 sets it to 3. The pressed button is disabled
    // so it cannot be pressed again, and the two skip boxes are enabled only for the patient kind.
    for (qint16 i = 0; i < SScmdChoice.Count(); ++i) {
        SSCommand &button = SScmdChoice[i];
        Frame &panel = fraWorklist[i];
        if (i == Index) {
            m_lEntryType = i + 1;
            button.setBevelWidth(FlatBevel);
            button.setEnabled(false);
            panel.setVisible(true);
            panel.Move(PanelLeft, PanelTop, PanelWidth, PanelHeight);
            chkSkipName.setEnabled(m_lEntryType == WorklistKind::Patient);
            chkSkipDemographics.setEnabled(m_lEntryType == WorklistKind::Patient);
        } else {
            button.setBevelWidth(RaisedBevel);
            button.setEnabled(true);
            panel.setVisible(false);
            panel.Move(ParkedLeft, ParkedTop, ParkedSize, ParkedSize);
        }
    }
}

void frmWorklistEntry::SScmdClose_Click()
{
    Reported("SScmdClose_Click", [this] {
        // Hides the screen without unloading it, so its record objects stay open for the next
        // display.
        Hide();
        SessionToolBar().ShowHome();
    });
}

// The definition objects are made anew, so that the display finds the definitions as they are
// now.
void frmWorklistEntry::SScmdWorklistDisplay_Click()
{
    Reported("SScmdWorklistDisplay_Click", [this] {
        CloseAndRelease(m_objAdjData);
        CloseAndRelease(m_objCtlData);
        m_objAdjData = New<AdjData>();
        m_objCtlData = New<CtlData>();
        // Hides this screen before the display is shown, so only one of the two screens is
        // visible.
        Hide();
        DefaultInstance<frmWorklistDisplay>().Show();
    });
}

WorklistCollab &frmWorklistEntry::KindCollab(qint32 lKind) const
{
    WorklistCollab *collab = nullptr;
    // An unknown kind throws ComError 5 with the kind's number. A known kind whose object is not
    // set, as before Form_Load or after Form_Unload, raises ObjectNotSet instead.
    switch (lKind) {
    case WorklistKind::Patient:
        collab = m_objPatWLCollab.get();
        break;
    case WorklistKind::Control:
        collab = m_objCtlWLCollab.get();
        break;
    case WorklistKind::Adjustor:
        collab = m_objAdjWLCollab.get();
        break;
    case WorklistKind::Verifier:
        collab = m_objVerWLCollab.get();
        break;
    default:
        throw ComError(5, QStringLiteral("TESSARYN"),
                       QStringLiteral("There is no worklist kind %1.").arg(lKind));
    }
    if (!collab)
        RaiseVbError(VbError::ObjectNotSet, Name() + QStringLiteral(" record objects"));
    return *collab;
}

WorklistEntryRecords frmWorklistEntry::Records() const
{
    // All seven objects must be set. The result holds references to the members themselves, so the
    // display works on the same objects.
    if (!m_objPatWLCollab || !m_objCtlWLCollab || !m_objAdjWLCollab || !m_objVerWLCollab ||
        !m_objAdjData || !m_objCtlData || !m_objLISTests)
        RaiseVbError(VbError::ObjectNotSet, Name() + QStringLiteral(" record objects"));
    return {*m_objPatWLCollab, *m_objCtlWLCollab, *m_objAdjWLCollab, *m_objVerWLCollab,
            *m_objAdjData,     *m_objCtlData,     *m_objLISTests};
}

void frmWorklistEntry::ShowForEdit(qint32 lKind)
{
    // The flag must be set before the button is pressed, so that SScmdChoice_Click shows the entry
    // the display made current.
    bFromWLDisplay = true;
    Show();
    SScmdChoice[KindIndex(lKind)].setValue(true);
}

void frmWorklistEntry::ShowForNewEntry()
{
    Show();
    // Pressing Add starts a new entry once the screen is shown.
    SSCmdAdd.setValue(true);
}

void frmWorklistEntry::ShowAfterDisplay()
{
    Show();
    // Re-reads the record objects after the display may have changed them.
    Refresh_Worklist();
}

WorklistCollab *frmWorklistEntry::CurrentCollab() const
{
    // Returns null while no kind is chosen, and never raises for that case.
    return KindInfo(m_lEntryType) ? &KindCollab(m_lEntryType) : nullptr;
}

void frmWorklistEntry::Form_Unload(qint16 &Cancel)
{
    // Cancel is never set, so unloading is never refused here.
    Q_UNUSED(Cancel);
    Reported("Form_Unload", [this] {
        // CloseAndRelease leaves each object null, so a later KindCollab or Records call raises
        // ObjectNotSet instead of reaching a closed object.
        m_objFormatter.reset();
        m_dupCupLook.rows.clear();
        ReleaseForm(m_frmSearchCriteriaDialog);
        m_frmMsgForm.clear();
        CloseAndRelease(m_objTests);
        CloseAndRelease(m_objTestsControls);
        CloseAndRelease(m_objCtlData);
        CloseAndRelease(m_objAdjData);
        CloseAndRelease(m_objLISTests);
        CloseAndRelease(m_objCollabSettings);
        CloseAndRelease(m_objCtlWLCollab);
        CloseAndRelease(m_objAdjWLCollab);
        CloseAndRelease(m_objVerWLCollab);
        CloseAndRelease(m_objPatWLCollab);
        // A query still awaited belongs to this session: its answer must not reach the next.
        m_sQueriedAccession.reset();
        if (m_objLISChannel) {
            UnsubscribeLISEvents();
            // The link is released only together with the channel subscription.
            m_objLISLink.reset();
        }
    });
}
