/*
 * Lists QC runs for a date and time range and a chosen test, and prints a chosen run. Form_Load
 * opens two recordsets: the runs with no run selected and the tests for the range, which starts as
 * today. It attaches the run and test objects to those recordsets and lays the form out below the
 * toolbar. Each activation requeries both recordsets and reloads the tests, unless the screen
 * cleared m_bRequeryOnActivate before opening its own date dialog or message. Choosing a new range
 * requeries the tests and reloads them. Print sends the selected run's ID to the report manager.
 */
#include "qc/frmQCLog.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/QCLogData.h"
#include "components/ReportManager.h"
#include "components/WorklistData.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/PrintoutPlace.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "qc/QCLogTrail.h"
#include "session/HeldForm.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"
#include "session/SortPanels.h"

namespace {

// The log has no topic number: its Help opens the contents, which list the log's section.
constexpr qint32 HelpContext = 0;
constexpr qint32 DateTimeHelpContext = 19;
constexpr qint32 QCRunReport = 14;
constexpr qint32 NoRunListedText = 6400;
constexpr qint32 NoRunChosenText = 6401;
constexpr qint32 ToText = 573;
constexpr qint32 AllText = 72;
constexpr qint32 DateText = 1320;
constexpr qint32 TimeText = 1321;
constexpr qint32 NoticeMilliseconds = 2000;
// MouseUp's Button is tested as a bit mask, and this is the bit that opens the help popup.
constexpr qint16 RightButton = 2;

// Each entry gives a control name, an array index (-1 for a control that is not an array) and a
// text number. Sort panel 1 is left out because LoadStrings joins two texts for its caption.
const CaptionText Captions[] = {
    {"lblTitle", -1, 1419},       {"fraDateTimeRange", -1, 163}, {"SScmdDateTime", -1, 162},
    {"SSpnlSortChoice", 0, 1161}, {"SSpnlSortChoice", 2, 527},   {"fraTests", -1, 542},
    {"SScmdUp", -1, 589},         {"SScmdDown", -1, 1168},       {"SScmdPrint", -1, 1420},
    {"SScmdClose", -1, 112},
};

} // namespace

frmQCLog::frmQCLog()
    : Form(QStringLiteral("frmQCLog")), lblTitle(this, QStringLiteral("lblTitle")),
      fraDateTimeRange(this, QStringLiteral("fraDateTimeRange")),
      SScmdDateTime(&fraDateTimeRange, QStringLiteral("SScmdDateTime")),
      lblDateTimeValue(&fraDateTimeRange, QStringLiteral("lblDateTimeValue")),
      fraTests(this, QStringLiteral("fraTests")), cboTests(&fraTests, QStringLiteral("cboTests")),
      SSpnlSortChoice(this, QStringLiteral("SSpnlSortChoice"), 0, 2),
      imgSort(this, QStringLiteral("imgSort"), 0, -1),
      mlstDisplay(this, QStringLiteral("mlstDisplay")), SScmdUp(this, QStringLiteral("SScmdUp")),
      SScmdDown(this, QStringLiteral("SScmdDown")), SScmdPrint(this, QStringLiteral("SScmdPrint")),
      SScmdClose(this, QStringLiteral("SScmdClose")),
      imglstQCLog(this, QStringLiteral("imglstQCLog")), m_today([] { return QDate::currentDate(); })
{
    // Each sort panel gets an arrow image with its own index, so imgSort[i] belongs to
    // SSpnlSortChoice[i].
    for (SSPanel &panel : SSpnlSortChoice)
        imgSort.Add(&panel, panel.Index());
    LayOutControls();
    ConnectHandlers();
}

void frmQCLog::ConnectHandlers()
{
    const std::pair<SSCommand *, void (frmQCLog::*)()> buttons[] = {
        {&SScmdDateTime, &frmQCLog::SScmdDateTime_Click},
        {&SScmdUp, &frmQCLog::SScmdUp_Click},
        {&SScmdDown, &frmQCLog::SScmdDown_Click},
        {&SScmdPrint, &frmQCLog::SScmdPrint_Click},
        {&SScmdClose, &frmQCLog::SScmdClose_Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &Control::Click, this, handler);
    connect(&SScmdDateTime, &Control::MouseUp, this, &frmQCLog::SScmdDateTime_MouseUp);
    connect(&cboTests, &Control::Click, this, &frmQCLog::cboTests_Click);
    SSpnlSortChoice.Connect(&Control::Click, this, &frmQCLog::SSpnlSortChoice_Click);
    imgSort.Connect(&Control::Click, this, &frmQCLog::imgSort_Click);
}

void frmQCLog::Form_Load()
{
    QCLogReported("Form_Load", [this] {
        // The first range is the single day taken from m_today.
        m_range = QCLogRange::Day(m_today());
        m_objQCLogDAWrapper = New<QCLogDAWrapper>();
        m_objQCRun = New<QCLogRun>();
        m_objQCTest = New<QCLogTest>();
        m_objCollabSettings = New<CollabFactory>()->GetCollabSettings();
        // Both recordsets must be open before Attach reads them from the wrapper.
        m_objQCLogDAWrapper->Open(QCLogRunsRecordset, QCLogSelection::NoRun());
        m_objQCLogDAWrapper->Open(QCLogTestsRecordset, RangeSelection());
        m_objQCRun->Attach(m_objQCLogDAWrapper->Recordsets());
        m_objQCTest->Attach(m_objQCLogDAWrapper->Recordsets());
        // The first activation after loading requeries both recordsets.
        m_bRequeryOnActivate = true;

        // Panel 1 is date and time. It is marked as chosen with an up arrow, and then the same
        // handler a click on its arrow calls is run.
        constexpr qint16 TimePanel = 1;
        SortPanels::MarkChosen(SSpnlSortChoice, imgSort, imglstQCLog, TimePanel);
        SortPanels::ShowArrow(imgSort[TimePanel], imglstQCLog, QStringLiteral("Up"));
        imgSort_Click(TimePanel);

        ApplyModeColors();
        ShowButtonPictures(*this, imglstQCLog);
        const double dToolBarHeight = SessionToolBar().Height();
        // The form fills the screen below the toolbar: its height is the screen height minus the
        // toolbar height.
        Move(0, dToolBarHeight, Screen::Width(), Screen::Height() - dToolBarHeight);
        ShowRangeText();
        LoadStrings();
        SetFontCharset(*this);
    });
}

void frmQCLog::Form_Activate()
{
    QCLogReported("Form_Activate", [this] {
        // When this flag was cleared because the screen opened its own dialog or message, this
        // activation skips the requery. The flag is set again below for the next showing.
        if (m_bRequeryOnActivate) {
            ShowRangeText();
            m_objQCLogDAWrapper->Requery(QCLogSelection::NoRun(), QCLogRunsRecordset);
            m_objQCLogDAWrapper->Requery(RangeSelection(), QCLogTestsRecordset);
            LoadTests();
            // With no test listed, the method returns early and leaves the toolbar's help context
            // as it was.
            if (cboTests.ListCount() == 0)
                return;
        }
        m_bRequeryOnActivate = true;
        SessionToolBar().SetHelpContext(HelpContext);
    });
}

// The run, test and settings objects are closed before being released. The wrapper is only
// released.
void frmQCLog::Form_Unload(qint16 &)
{
    QCLogReported("Form_Unload", [this] {
        if (m_objCollabSettings)
            m_objCollabSettings->Close();
        if (m_objQCRun)
            m_objQCRun->Close();
        if (m_objQCTest)
            m_objQCTest->Close();
        m_objQCLogDAWrapper.reset();
        m_objCollabSettings.reset();
        m_objQCRun.reset();
        m_objQCTest.reset();
    });
}

void frmQCLog::LoadStrings()
{
    QCLogPassOn("LoadStrings", [this] {
        ApplyCaptions(*this, Captions, &DialogText);
        SSpnlSortChoice[1].setCaption(DialogText(DateText) + QLatin1Char(' ') +
                                      DialogText(TimeText));
    });
}

// The range and the rows read the same formats, read afresh here: a format saved on the settings
// screen shows in both at the next showing, not in the rows alone.
void frmQCLog::ShowRangeText()
{
    m_lDateFormat = m_objCollabSettings->DateFormat();
    m_lTimeFormat = m_objCollabSettings->TimeFormat();
    lblDateTimeValue.setCaption(m_range.text(*g_objFormatter, m_lDateFormat, m_lTimeFormat,
                                             DialogText(ToText), DialogText(AllText)));
}

QCLogSelection frmQCLog::RangeSelection() const
{
    return QCLogSelection::Range(m_range.start, m_range.end);
}

void frmQCLog::SScmdDateTime_Click()
{
    QCLogReported("SScmdDateTime_Click", [this] {
        // Other forms are disabled while the dialog is up. The activation that follows its closing
        // does not requery, because the completion handler requeries on its own.
        EnableForms(false);
        m_bRequeryOnActivate = false;
        auto *dialog = new frmDateRange;
        HoldForm(m_frmDateRange, dialog, this);
        connect(dialog, &frmDateRange::SelectionCompleted, this,
                &frmQCLog::m_frmDateRange_SelectionCompleted);
        connect(dialog, &frmDateRange::SelectionCancelled, this,
                &frmQCLog::m_frmDateRange_SelectionCancelled);
        dialog->setDateFormat(m_objCollabSettings->DateFormat());
        dialog->setTimeFormat(m_objCollabSettings->TimeFormat());
        dialog->Show();
    });
}

void frmQCLog::SScmdDateTime_MouseUp(qint16 Button, qint16, float, float)
{
    if ((Button & RightButton) != 0)
        SessionToolBar().PopupHelp(*this, DateTimeHelpContext);
}

void frmQCLog::m_frmDateRange_SelectionCompleted(QDateTime &dtStartDateTime,
                                                 QDateTime &dtEndDateTime, bool &bSelectedAll)
{
    QCLogReported("m_frmDateRange_SelectionCompleted", [&] {
        // The old rows are cleared first, so none from the previous range stay listed.
        mlstDisplay.ListItems().Clear();
        // Choosing all gives the open range. Otherwise the two chosen times become its start and
        // end.
        m_range =
            bSelectedAll ? QCLogRange::All() : QCLogRange{dtStartDateTime, dtEndDateTime, false};
        ShowRangeText();
        m_objQCLogDAWrapper->Requery(RangeSelection(), QCLogTestsRecordset);
        if (m_frmDateRange)
            m_frmDateRange->Hide();
        // The answer is in: the dialog is done with and must not stay behind.
        DropForm(m_frmDateRange, this);
        LoadTests();
        EnableForms(true);
    });
}

// Cancelling keeps the current range and the rows already listed.
void frmQCLog::m_frmDateRange_SelectionCancelled()
{
    QCLogReported("m_frmDateRange_SelectionCancelled", [this] {
        DropForm(m_frmDateRange, this);
        EnableForms(true);
    });
}

// Print names one run: without one chosen the operator is told why nothing prints.
void frmQCLog::SScmdPrint_Click()
{
    QCLogReported("SScmdPrint_Click", [this] {
        const ListItem *selected = mlstDisplay.SelectedItem();
        // The empty list is checked before the selection, so an empty list gets the "nothing
        // listed" text rather than the "nothing chosen" text.
        if (mlstDisplay.ListItems().Count() == 0) {
            DisplayMessage(DialogText(NoRunListedText));
            return;
        }
        if (!selected) {
            DisplayMessage(DialogText(NoRunChosenText));
            return;
        }
        if (!g_objReportManager)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objReportManager"));
        // The key's first character is dropped and the rest is read as the run ID. For example, a
        // key whose first character is followed by 17 gives run 17.
        const qint32 lQCRunID = selected->Key().mid(1).toInt();
        ShowPrintoutPlace(
            g_objReportManager->PrintReport(QCRunReport, lQCRunID, {}, QDateTime(), QDateTime()));
    });
}

void frmQCLog::SScmdClose_Click()
{
    QCLogReported("SScmdClose_Click", [this] {
        // The form is hidden, not unloaded, so its recordsets stay open and the next showing's
        // activation requeries them.
        Hide();
        SessionToolBar().ShowHome();
    });
}

void frmQCLog::DisplayMessage(const QString &sText)
{
    QCLogPassOn("DisplayMessage", [&] {
        // When the notice closes, the screen is activated again; clearing the flag keeps that
        // activation from requerying. The notice is given 2000 ms and OK as its answer.
        m_bRequeryOnActivate = false;
        (new frmMessage)
            ->Display(sText, MsgButtons::OK, MsgIcon::Information, QString(), false,
                      NoticeMilliseconds, MsgAnswer::OK);
    });
}
