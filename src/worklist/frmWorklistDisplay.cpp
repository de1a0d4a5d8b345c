/*
 * Runs the worklist display's life cycle and its main commands. The constructor builds the
 * controls, lays them out and connects each one to its handler. Form_Load reads the settings,
 * sizes the screen and subscribes to the result channel's worklist statuses, and Form_Unload
 * undoes this. Form_Activate reloads the date and time formats and re-reads the list unless a skip
 * is pending. Edit and Delete locate the selected row's record through LocateSelected, and Add,
 * Edit and Close hide this screen and hand control to the entry screen, whose record objects this
 * screen works on. Display_Panel and Close_Panel open and close the overlay panels according to
 * m_lPanelMode, keeping FraContainer disabled while a panel is up.
 */
#include "worklist/frmWorklistDisplay.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/WorklistData.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/HeldForm.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"
#include "session/SortPanels.h"
#include "worklist/WorklistDisplayTrail.h"
#include "worklist/frmWorklistEntry.h"

namespace {

// This is the help context set on the session toolbar at each activation.
constexpr qint32 HelpContext = 10;
// Update re-reads the worklist only when the last re-read is older than this.
constexpr double UpdateInterval = 5;
// This is used to unwrap the seconds-since-midnight clock when an Update falls after midnight.
constexpr double SecondsPerDay = 86400;
// This is the width of the time column in the extended view. Otherwise its width is 0, which hides
// the column.
constexpr double TimeColumnWidth = 3000;

// Selects which overlay Display_Panel and Close_Panel act on. Save and Import share the file panel
// and differ only in its title and button caption.
enum PanelMode : qint32 {
    CupNumberPanel = 0,
    SavePanel = 1,
    ImportPanel = 2,
};

// Each caption entry holds a control name, an index (-1 for a control that is not an array,
// otherwise the sort panel's element) and the number of a dialog text. GetStrings applies them
// through DialogText.
const CaptionText Captions[] = {
    {"lblCupNumber", -1, 1196},   {"lblDirectoryList", -1, 189},
    {"lblDriveList", -1, 206},    {"lblFileList", -1, 1070},
    {"lblFileName", -1, 233},     {"lblTitle", -1, 1197},
    {"SScmdAddNew", -1, 44},      {"SScmdAutoNumber", -1, 78},
    {"SScmdCancel", -1, 102},     {"SScmdCancelOpenSave", -1, 102},
    {"SScmdClose", -1, 112},      {"SScmdDelete", -1, 178},
    {"SScmdDown", -1, 1168},      {"SScmdEdit", -1, 210},
    {"SScmdImport", -1, 262},     {"SScmdOK", -1, 373},
    {"SScmdPrint", -1, 425},      {"SScmdSave", -1, 480},
    {"SScmdUp", -1, 589},         {"SScmdUpdate", -1, 1199},
    {"SSpnlSortChoice", 0, 1167}, {"SSpnlSortChoice", 1, 582},
    {"SSpnlSortChoice", 2, 1322}, {"SSpnlSortChoice", 3, 1323},
    {"SSpnlSortChoice", 4, 1161}, {"SSpnlSortChoice", 5, 186},
    {"SSpnlSortChoice", 6, 283},  {"SSpnlSortChoice", 7, 527},
    {"SSpnlSortChoice", 8, 566},  {"SScmdEjectUSB", -1, 1480},
};

// Message texts of the commands.
constexpr qint32 EditEmptyText = 345;
constexpr qint32 EditNoSelectionText = 412;
constexpr qint32 DeleteEmptyText = 344;
constexpr qint32 DeleteNoSelectionText = 411;
constexpr qint32 EntryGoneText = 441;
constexpr qint32 EntryStartedText = 108;
// A started patient is still edited from here (the entry screen saves it up to its last
// editable status): its refusal names the delete alone.
constexpr qint32 PatientStartedText = 546;

// The file panel's title and button texts for saving and importing.
constexpr qint32 SaveTitleText = 481;
constexpr qint32 SaveButtonText = 478;
constexpr qint32 ImportTitleText = 263;
constexpr qint32 ImportButtonText = 374;

} // namespace

// The clock defaults to seconds since midnight and the pause defaults to WaitSeconds. setClock and
// setPause replace them.
frmWorklistDisplay::frmWorklistDisplay()
    : Form(QStringLiteral("frmWorklistDisplay")), lblTitle(this, QStringLiteral("lblTitle")),
      FraContainer(this, QStringLiteral("FraContainer")),
      SSpnlSortChoice(&FraContainer, QStringLiteral("SSpnlSortChoice"), 0, 8),
      imgSort(&FraContainer, QStringLiteral("imgSort"), 0, -1),
      mlstDisplay(&FraContainer, QStringLiteral("mlstDisplay")),
      SScmdUp(&FraContainer, QStringLiteral("SScmdUp")),
      SScmdDown(&FraContainer, QStringLiteral("SScmdDown")),
      lblLISTest(&FraContainer, QStringLiteral("lblLISTest")),
      SScmdAddNew(&FraContainer, QStringLiteral("SScmdAddNew")),
      SScmdEdit(&FraContainer, QStringLiteral("SScmdEdit")),
      SScmdDelete(&FraContainer, QStringLiteral("SScmdDelete")),
      SScmdUpdate(&FraContainer, QStringLiteral("SScmdUpdate")),
      SScmdClose(&FraContainer, QStringLiteral("SScmdClose")),
      SScmdSave(&FraContainer, QStringLiteral("SScmdSave")),
      SScmdImport(&FraContainer, QStringLiteral("SScmdImport")),
      SScmdPrint(&FraContainer, QStringLiteral("SScmdPrint")),
      SScmdAutoNumber(&FraContainer, QStringLiteral("SScmdAutoNumber")),
      SScmdEjectUSB(&FraContainer, QStringLiteral("SScmdEjectUSB")),
      SSpnlCupNumber(this, QStringLiteral("SSpnlCupNumber")),
      lblCupNumber(&SSpnlCupNumber, QStringLiteral("lblCupNumber")),
      txtCupNumber(&SSpnlCupNumber, QStringLiteral("txtCupNumber")),
      SScmdOK(&SSpnlCupNumber, QStringLiteral("SScmdOK")),
      SScmdCancel(&SSpnlCupNumber, QStringLiteral("SScmdCancel")),
      SSpnlImportExport(this, QStringLiteral("SSpnlImportExport")),
      lblImportExport(&SSpnlImportExport, QStringLiteral("lblImportExport")),
      lblDriveList(&SSpnlImportExport, QStringLiteral("lblDriveList")),
      drvList(&SSpnlImportExport, QStringLiteral("drvList")),
      lblDirectoryList(&SSpnlImportExport, QStringLiteral("lblDirectoryList")),
      DirList(&SSpnlImportExport, QStringLiteral("DirList")),
      lblFileList(&SSpnlImportExport, QStringLiteral("lblFileList")),
      FilList(&SSpnlImportExport, QStringLiteral("FilList")),
      lblFileName(&SSpnlImportExport, QStringLiteral("lblFileName")),
      txtFileName(&SSpnlImportExport, QStringLiteral("txtFileName")),
      SScmdOpenSave(&SSpnlImportExport, QStringLiteral("SScmdOpenSave")),
      SScmdCancelOpenSave(&SSpnlImportExport, QStringLiteral("SScmdCancelOpenSave")),
      SSpnlWait(this, QStringLiteral("SSpnlWait")),
      imgListMain(this, QStringLiteral("imgListMain")),
      imgListDummy(this, QStringLiteral("imgListDummy")),
      SysInfo1(this, QStringLiteral("SysInfo1")), m_clock(&SecondsSinceMidnight),
      m_pause([](qint16 nSeconds) { WaitSeconds(nSeconds); })
{
    // imgSort is created empty (bounds 0 to -1). This loop adds one image per sort panel under the
    // panel's own index, so each header panel has an arrow image at the matching index.
    for (qint16 index = SSpnlSortChoice.LBound(); index <= SSpnlSortChoice.UBound(); ++index)
        imgSort.Add(&SSpnlSortChoice[index], index);
    LayOutControls();
    ConnectHandlers();
}

void frmWorklistDisplay::ConnectHandlers()
{
    // Each button is paired with its handler, and each pair gets one connection.
    const std::pair<SSCommand *, void (frmWorklistDisplay::*)()> buttons[] = {
        {&SScmdUp, &frmWorklistDisplay::SScmdUp_Click},
        {&SScmdDown, &frmWorklistDisplay::SScmdDown_Click},
        {&SScmdAddNew, &frmWorklistDisplay::SScmdAddNew_Click},
        {&SScmdEdit, &frmWorklistDisplay::SScmdEdit_Click},
        {&SScmdDelete, &frmWorklistDisplay::SScmdDelete_Click},
        {&SScmdUpdate, &frmWorklistDisplay::SScmdUpdate_Click},
        {&SScmdClose, &frmWorklistDisplay::SScmdClose_Click},
        {&SScmdSave, &frmWorklistDisplay::SScmdSave_Click},
        {&SScmdImport, &frmWorklistDisplay::SScmdImport_Click},
        {&SScmdPrint, &frmWorklistDisplay::SScmdPrint_Click},
        {&SScmdAutoNumber, &frmWorklistDisplay::SScmdAutoNumber_Click},
        {&SScmdEjectUSB, &frmWorklistDisplay::SScmdEjectUSB_Click},
        {&SScmdOK, &frmWorklistDisplay::SScmdOK_Click},
        {&SScmdCancel, &frmWorklistDisplay::SScmdCancel_Click},
        {&SScmdOpenSave, &frmWorklistDisplay::SScmdOpenSave_Click},
        {&SScmdCancelOpenSave, &frmWorklistDisplay::SScmdCancelOpenSave_Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &Control::Click, this, handler);

    SSpnlSortChoice.Connect(&Control::Click, this, &frmWorklistDisplay::SSpnlSortChoice_Click);
    imgSort.Connect(&Control::Click, this, &frmWorklistDisplay::imgSort_Click);
    // Both a click and a key release on the list run the same handler, so moving through the rows
    // with the keys updates the screen just as clicking does.
    connect(&mlstDisplay, &ListView::ItemClick, this, [this] { mlstDisplay_Click(); });
    connect(&mlstDisplay, &Control::KeyUp, this, [this] { mlstDisplay_Click(); });
    connect(&txtCupNumber, &Control::KeyPress, this, &frmWorklistDisplay::txtCupNumber_KeyPress);
    // Enter in the file name saves or loads, as the panel's button does.
    connect(&txtFileName, &Control::KeyPress, this, [this](qint16 &KeyAscii) {
        if (KeyAscii != vbKeyReturn)
            return;
        // Setting the key to 0 consumes it, so the text box does not handle the Enter as well.
        KeyAscii = 0;
        SScmdOpenSave_Click();
    });

    connect(&drvList, &DriveListBox::Change, this, &frmWorklistDisplay::drvList_Change);
    connect(&DirList, &DirListBox::Change, this, &frmWorklistDisplay::DirList_Change);
    connect(&FilList, &Control::Click, this, &frmWorklistDisplay::FilList_Click);
    connect(&SysInfo1, &SysInfo::DeviceArrival, this, &frmWorklistDisplay::SysInfo1_DeviceArrival);
    connect(&SysInfo1, &SysInfo::DeviceRemoveComplete, this,
            &frmWorklistDisplay::SysInfo1_DeviceRemoveComplete);
    // Skipping a refresh spares only the return from the screen's own message: once hidden, the
    // screen reads the worklist again when it comes back, whatever had the focus meanwhile.
    connect(this, &Form::Hidden, this, [this] { m_bSkipRefresh = false; });
}

void frmWorklistDisplay::Form_Load()
{
    DisplayReported("Form_Load", [this] {
        m_objCollabSettings = New<CollabFactory>()->GetCollabSettings();
        m_bExtendedView = m_objCollabSettings->ExtendedView();
        m_lDateFormat = m_objCollabSettings->DateFormat();
        m_lTimeFormat = m_objCollabSettings->TimeFormat();
        // The time sort panel, its arrow and the time column appear only in the extended view.
        // ColumnHeaders counts from 1 while Column counts from 0, so TimeDisplayColumn 9 is header
        // 10.
        SSpnlSortChoice[TimeSortColumn].setVisible(m_bExtendedView);
        imgSort[TimeSortColumn].setVisible(m_bExtendedView);
        mlstDisplay.ColumnHeaders()
            .Item(TimeDisplayColumn + 1)
            .setWidth(m_bExtendedView ? TimeColumnWidth : 0);

        // This sets the starting point for the interval that Update measures.
        m_sngLastRefresh = m_clock();
        m_bFirstActivate = true;
        m_bOverwriteFile = false;
        m_sConfirmedPath.clear();
        m_question = Question::None;

        // The screen fills the area below the toolbar: its top sits at the toolbar's height and
        // its height is the screen's less that amount.
        const double dToolBarHeight = SessionToolBar().Height();
        Move(0, dToolBarHeight, Screen::Width(), Screen::Height() - dToolBarHeight);
        ApplyModeColors();
        ShowButtonPictures(*this, imgListMain);
        GetStrings();
        SetFontCharset(*this);
        // When no removable drive is present at load, Eject starts out disabled.
        if (!RemovableDrivePresent())
            SScmdEjectUSB.setEnabled(false);
        // The screen subscribes only when the global channel exists. The cookie is kept so that
        // Form_Unload can unsubscribe with it.
        if (g_objResultDataChannel) {
            m_objResultChannel = g_objResultDataChannel;
            m_lStatusesCookie =
                m_objResultChannel->Subscribe(ResultDataEvent::WorklistStatuses, this);
        }
    });
}

void frmWorklistDisplay::GetStrings()
{
    DisplayPassOn("GetStrings", [this] { ApplyCaptions(*this, Captions, &DialogText); });
}

void frmWorklistDisplay::Form_Activate()
{
    DisplayReported("Form_Activate", [this] {
        // Formats saved on the settings screen show from the next display on.
        m_lDateFormat = m_objCollabSettings->DateFormat();
        m_lTimeFormat = m_objCollabSettings->TimeFormat();
        // The cup sort with a Down arrow is applied on the first activation only, so later
        // activations keep whatever sort the operator chose.
        if (m_bFirstActivate) {
            SortPanels::ShowArrow(imgSort[CupColumn], imgListMain, QStringLiteral("Down"));
            SSpnlSortChoice_Click(CupColumn);
            m_bFirstActivate = false;
        }
        // A pending skip is used up here, so it spares exactly one refresh and the next activation
        // re-reads the list.
        if (m_bSkipRefresh)
            m_bSkipRefresh = false;
        else
            Refresh_Worklist();
        SessionToolBar().SetHelpContext(HelpContext);
    });
}

void frmWorklistDisplay::Form_Deactivate()
{
    // Leaving the screen drops any pending skip, so the next activation re-reads the list.
    m_bSkipRefresh = false;
}

void frmWorklistDisplay::Form_Unload(qint16 &Cancel)
{
    // Cancel is never set, so an unload is never refused here.
    Q_UNUSED(Cancel);
    // The screen unsubscribes while the channel is still held, and only then releases it. The
    // settings are closed before they are released.
    if (m_objResultChannel)
        m_objResultChannel->Unsubscribe(ResultDataEvent::WorklistStatuses, m_lStatusesCookie);
    m_objResultChannel.reset();
    DropForm(m_frmMsgForm, this);
    m_objListing.reset();
    m_shownRows.reset();
    if (m_objCollabSettings) {
        m_objCollabSettings->Close();
        m_objCollabSettings.reset();
    }
}

// Hidden, the screen reads the worklist when it is next shown.
bool frmWorklistDisplay::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    // Other events, and any event while the screen is hidden, are accepted without doing anything.
    if (lEventID != ResultDataEvent::WorklistStatuses || !Visible())
        return true;
    // Each element of the data is read as an entry number. Data that is not a list gives an empty
    // list, which ShowStatusesAnew treats as meaning any entry.
    QList<qint32> entries;
    for (const QVariant &entry : vData.toList())
        entries.append(entry.toInt());
    bool bShown = true;
    // bShown becomes true again only after ShowStatusesAnew returns. If DisplayReported returns
    // without that happening, false goes back to the channel.
    DisplayReported("ISubscriber_OnPublisherEvent", [this, &bShown, &entries] {
        bShown = false;
        ShowStatusesAnew(entries);
        bShown = true;
    });
    return bShown;
}

void frmWorklistDisplay::SScmdAddNew_Click()
{
    DisplayReported("SScmdAddNew_Click", [this] {
        Hide();
        EntryScreen().ShowForNewEntry();
    });
}

ListItem *frmWorklistDisplay::LocateSelected(qint32 lEmptyText, qint32 lNoSelectionText,
                                             qint32 &lKind)
{
    // The checks run in order: empty list, then no selection, then the record is gone. lKind is
    // set only once a row is found, which is why callers start it at 0.
    if (mlstDisplay.ListItems().Count() == 0) {
        ShowNotice(lEmptyText);
        return nullptr;
    }
    ListItem *row = SelectedRow();
    if (!row) {
        ShowNotice(lNoSelectionText);
        return nullptr;
    }
    lKind = row->ItemData().value<RowFacts>().kind;
    // The row's Tag holds the record key and its RowFacts hold the kind. If locating fails, the
    // list is re-read so the gone entry's row disappears.
    if (!Locate_Record(row->Tag().toInt(), lKind)) {
        ShowNotice(EntryGoneText);
        Refresh_Worklist();
        return nullptr;
    }
    return row;
}

void frmWorklistDisplay::SScmdEdit_Click()
{
    DisplayReported("SScmdEdit_Click", [this] {
        qint32 lKind = 0;
        if (!LocateSelected(EditEmptyText, EditNoSelectionText, lKind))
            return;
        // A patient may be edited at any status. Any other kind with a nonzero SampleStatus is
        // refused.
        if (lKind != WorklistKind::Patient && KindCollab(lKind).SampleStatus() != 0) {
            ShowNotice(EntryStartedText);
            return;
        }
        Hide();
        EntryScreen().ShowForEdit(lKind);
    });
}

void frmWorklistDisplay::SScmdDelete_Click()
{
    DisplayReported("SScmdDelete_Click", [this] {
        qint32 lKind = 0;
        ListItem *row = LocateSelected(DeleteEmptyText, DeleteNoSelectionText, lKind);
        if (!row)
            return;
        WorklistCollab &collab = KindCollab(lKind);
        // Any nonzero status refuses the delete, for patients as well as the other kinds.
        if (collab.SampleStatus() != 0) {
            ShowNotice(lKind == WorklistKind::Patient ? PatientStartedText : EntryStartedText);
            return;
        }
        // The entry goes first: a refusal of the store leaves the row standing for it.
        collab.Delete();
        mlstDisplay.ListItems().Remove(row->Index());
        // Once a row has been removed, the list no longer matches the shown rows, so they are let
        // go and the next status news reads every row.
        m_shownRows.reset();
        collab.MoveNext();
        collab.MovePrevious();
        mlstDisplay.SetFocus();
        // The click handler runs for whichever row is selected after the removal, just as if the
        // operator had clicked it.
        mlstDisplay_Click();
    });
}

void frmWorklistDisplay::SScmdUpdate_Click()
{
    DisplayReported("SScmdUpdate_Click", [this] {
        double sngNow = m_clock();
        // When the clock has passed midnight, a day is added. For example, last refresh 86398 and
        // now 2 becomes 86402: 4 seconds, not more than 5, so no re-read happens.
        if (sngNow < m_sngLastRefresh)
            sngNow += SecondsPerDay;
        if (static_cast<float>(m_sngLastRefresh + UpdateInterval) < sngNow) {
            Refresh_Worklist();
            // The clock is read again after the refresh, so the interval counts from the end of
            // the re-read.
            m_sngLastRefresh = m_clock();
        }
        mlstDisplay.SetFocus();
    });
}

void frmWorklistDisplay::SScmdClose_Click()
{
    DisplayReported("SScmdClose_Click", [this] {
        Hide();
        EntryScreen().ShowAfterDisplay();
    });
}

void frmWorklistDisplay::SScmdEjectUSB_Click()
{
    DisplayReported("SScmdEjectUSB_Click", [] { SessionToolBar().EjectUSB(); });
}

void frmWorklistDisplay::SScmdSave_Click()
{
    DisplayReported("SScmdSave_Click", [this] {
        m_lPanelMode = SavePanel;
        Display_Panel();
    });
}

void frmWorklistDisplay::SScmdImport_Click()
{
    DisplayReported("SScmdImport_Click", [this] {
        m_lPanelMode = ImportPanel;
        Display_Panel();
    });
}

void frmWorklistDisplay::Display_Panel()
{
    DisplayPassOn("Display_Panel", [this] {
        // Disabling the container keeps the list and its buttons out of reach while a panel is up.
        FraContainer.setEnabled(false);
        // Escape is the Cancel of the panel on view, and Enter the OK of the starting-cup panel
        // (the file panel's name box answers Enter itself); hidden buttons answer no key.
        if (m_lPanelMode == CupNumberPanel) {
            SScmdOK.setDefault(true);
            SScmdCancel.setCancel(true);
            txtCupNumber.setText(QString());
            SSpnlCupNumber.setVisible(true);
            SSpnlCupNumber.ZOrder(0);
            txtCupNumber.SetFocus();
            return;
        }
        SScmdCancelOpenSave.setCancel(true);
        const bool bSaving = m_lPanelMode == SavePanel;
        // The folders and files may have changed on the disk since the panel was last open.
        DirList.Refresh();
        FilList.Refresh();
        txtFileName.setText(QString());
        lblImportExport.setCaption(DialogText(bSaving ? SaveTitleText : ImportTitleText));
        SScmdOpenSave.setCaption(DialogText(bSaving ? SaveButtonText : ImportButtonText));
        SSpnlImportExport.setVisible(true);
        SSpnlImportExport.ZOrder(0);
    });
}

void frmWorklistDisplay::Close_Panel()
{
    DisplayPassOn("Close_Panel", [this] {
        // Only the panel on view is cleared and hidden.
        if (m_lPanelMode == CupNumberPanel) {
            txtCupNumber.setText(QString());
            SSpnlCupNumber.setVisible(false);
        } else {
            txtFileName.setText(QString());
            SSpnlImportExport.setVisible(false);
            // Dropping the overwrite confirmation means that a later save asks again.
            m_bOverwriteFile = false;
            m_sConfirmedPath.clear();
        }
        FraContainer.setEnabled(true);
        // The list is given the focus only while the form itself is enabled.
        if (Enabled())
            mlstDisplay.SetFocus();
    });
}

WorklistEntryHandOff &frmWorklistDisplay::EntryScreen() const
{
    // Every call reaches the default instance of the entry screen, so this screen always works
    // with the same form and its record objects.
    return DefaultInstance<frmWorklistEntry>();
}

// The record objects are the entry screen's, which holds them while it is loaded.
WorklistCollab &frmWorklistDisplay::KindCollab(qint32 lKind) const
{
    return EntryScreen().KindCollab(lKind);
}

const Formatter &frmWorklistDisplay::SessionFormatter() const
{
    // When the global formatter is missing, an ObjectNotSet error naming it is raised before the
    // dereference.
    if (!g_objFormatter)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objFormatter"));
    return *g_objFormatter;
}
