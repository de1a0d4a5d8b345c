/*
 * Runs the adjustment log's life cycle, its two lists (the tests in the combo and the adjustments
 * in the list view) and the date-and-time range. Loading sets the range to today from 00:00 to
 * 23:59:59 by the clock m_now, takes the saved settings and selects that range's tests. Each
 * activation then reloads the tests while m_bRefreshData is set, and choosing a test selects and
 * loads its adjustments through the shared AdjLogDAWrapper. While the range dialog, held in
 * m_frmDateRange, is open, every form is disabled; its completion or cancellation enables them
 * again. m_bRefreshData is set again at the end of each activation, so the lists are kept only
 * when something clears it between two activations.
 */
#include "kits/frmAdjustmentLog.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "kits/AdjustmentLogRows.h"
#include "kits/AdjustmentLogTrail.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/HeldForm.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"

namespace {

// The help context given to the form in the constructor and handed to the toolbar on each
// activation.
constexpr qint32 HelpContext = 44;
// Text ids passed to DialogText: the message for a range without tests, the all-tests entry, the
// all-dates range, and the word placed between the two ends of a range.
constexpr qint32 NoAdjustmentsText = 358;
constexpr qint32 AllTestsText = 9;
// The item data of the all-tests entry.
constexpr qint32 AllTests = 0;
constexpr qint32 AllDatesText = 72;
constexpr qint32 RangeToText = 573;
// Passed to frmMessage::Display as the time, in milliseconds, for the no-adjustments message.
constexpr qint32 MessageMilliseconds = 2000;

// Callers need no null check of their own: a missing g_objFormatter raises ObjectNotSet here, and
// the load or handler around the call then meets it.
const Formatter &SessionFormatter()
{
    if (!g_objFormatter)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objFormatter"));
    return *g_objFormatter;
}

} // namespace

// Each control is built with its name and parent. imgSort starts empty and gets one image for each
// sort panel, at the same index, so a click on a panel or on its arrow carries the same column
// index. m_now defaults to the system clock.
frmAdjustmentLog::frmAdjustmentLog()
    : Form(QStringLiteral("frmAdjustmentLog")), lblTitle(this, QStringLiteral("lblTitle")),
      fraDateTimeRange(this, QStringLiteral("fraDateTimeRange")),
      SScmdDateTime(&fraDateTimeRange, QStringLiteral("SScmdDateTime")),
      lblDateTimeValue(&fraDateTimeRange, QStringLiteral("lblDateTimeValue")),
      FraAssayName(this, QStringLiteral("FraAssayName")),
      cboTests(&FraAssayName, QStringLiteral("cboTests")),
      SSpnlSortChoice(this, QStringLiteral("SSpnlSortChoice"), 0, 6),
      imgSort(this, QStringLiteral("imgSort"), 0, -1),
      mlstDisplay(this, QStringLiteral("mlstDisplay")), SScmdUp(this, QStringLiteral("SScmdUp")),
      SScmdDown(this, QStringLiteral("SScmdDown")),
      SScmdDisplay(this, QStringLiteral("SScmdDisplay")),
      SScmdPrint(this, QStringLiteral("SScmdPrint")),
      SScmdClose(this, QStringLiteral("SScmdClose")),
      imglstAdjustment(this, QStringLiteral("imglstAdjustment")),
      imgListDummy(this, QStringLiteral("imgListDummy")), m_now(&QDateTime::currentDateTime)
{
    for (qint16 index = SSpnlSortChoice.LBound(); index <= SSpnlSortChoice.UBound(); ++index)
        imgSort.Add(&SSpnlSortChoice[index], index);
    setHelpContextID(HelpContext);
    LayOutControls();
    ConnectHandlers();
}

void frmAdjustmentLog::ConnectHandlers()
{
    // Binds each plain button to its click handler through one table.
    const std::pair<SSCommand *, void (frmAdjustmentLog::*)()> buttons[] = {
        {&SScmdDateTime, &frmAdjustmentLog::SScmdDateTime_Click},
        {&SScmdUp, &frmAdjustmentLog::SScmdUp_Click},
        {&SScmdDown, &frmAdjustmentLog::SScmdDown_Click},
        {&SScmdDisplay, &frmAdjustmentLog::SScmdDisplay_Click},
        {&SScmdPrint, &frmAdjustmentLog::SScmdPrint_Click},
        {&SScmdClose, &frmAdjustmentLog::SScmdClose_Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &Control::Click, this, handler);
    // A double click on a list row runs the same handler as the Display button.
    connect(&mlstDisplay, &Control::DblClick, this, &frmAdjustmentLog::SScmdDisplay_Click);
    connect(&cboTests, &Control::Click, this, &frmAdjustmentLog::cboTests_Click);
    SSpnlSortChoice.Connect(&Control::Click, this, &frmAdjustmentLog::SSpnlSortChoice_Click);
    imgSort.Connect(&Control::Click, this, &frmAdjustmentLog::imgSort_Click);
    // A right click on the date-time or the Display button opens that button's help.
    for (SSCommand *button : {&SScmdDateTime, &SScmdDisplay}) {
        connect(button, &Control::MouseDown, this,
                [this, button](qint16 Button, qint16, float, float) {
                    if (Button == vbRightButton)
                        ShowButtonHelp(*button);
                });
    }
}

// The wrapper is made and the settings are taken before the first selection, so the range text is
// formatted by them. The adjustments are then cleared and m_bRefreshData is set, so the first
// activation loads the test list.
void frmAdjustmentLog::Form_Load()
{
    LogReported("Form_Load", [this] {
        const QDate today = m_now().date();
        m_dtStartDateTime = QDateTime(today, QTime(0, 0));
        m_dtEndDateTime = QDateTime(today, QTime(23, 59, 59));
        m_bAllDates = false;
        m_objDAWrapper = New<AdjLogDAWrapper>();
        TakeSettings();
        m_objDAWrapper->SelectTests(m_dtStartDateTime, m_dtEndDateTime);
        m_objDAWrapper->ClearAdjustments();
        m_bRefreshData = true;
        // The test column is shown as the starting sort, through the same handler a click on its
        // arrow runs.
        SSpnlSortChoice[TestColumn].ShowChosen(true);
        imgSort[TestColumn].setVisible(true);
        imgSort_Click(TestColumn);
        ApplyModeColors();
        // Any button whose Tag is not empty gets the image of that key in imglstAdjustment as its
        // picture; buttons without a Tag keep their own picture.
        for (ControlBase *base : Controls()) {
            auto *button = qobject_cast<SSCommand *>(base);
            if (button && !button->Tag().isEmpty())
                button->setPicture(imglstAdjustment.Picture(button->Tag()));
        }
        // The form fills the screen below the session toolbar.
        const double dToolBarHeight = SessionToolBar().Height();
        Move(0, dToolBarHeight, Screen::Width(), Screen::Height() - dToolBarHeight);
        ShowRangeText();
        LoadStrings();
        SetFontCharset(*this);
    });
}

// Drops the range dialog if it is still held and releases the wrapper; the unload is never
// cancelled.
void frmAdjustmentLog::Form_Unload(qint16 &Cancel)
{
    Q_UNUSED(Cancel);
    DropForm(m_frmDateRange, this);
    m_objDAWrapper.reset();
}

void frmAdjustmentLog::Form_Activate()
{
    LogReported("Form_Activate", [this] {
        // Settings saved meanwhile show at once, also on return from the detail sheet.
        if (TakeSavedSettings()) {
            ShowRangeText();
            m_bRefreshData = true;
        }
        // An open range passes null date-times for both ends. With no tests the combo stays empty
        // and the list has no row to select, so the activation stops here.
        if (m_bRefreshData) {
            m_objDAWrapper->ClearAdjustments();
            m_objDAWrapper->SelectTests(m_bAllDates ? QDateTime() : m_dtStartDateTime,
                                        m_bAllDates ? QDateTime() : m_dtEndDateTime);
            LoadTests();
            if (cboTests.ListCount() == 0)
                return;
        }
        // Sets the default for the next activation. Only something that clears the flag before
        // then keeps the lists, such as opening the range dialog, a no-adjustments message or
        // setRefreshData(false).
        m_bRefreshData = true;
        // The row last asked for in detail is found by its key wherever the sort has put it; when
        // the list no longer holds it, nothing is selected.
        if (ListItem *row = mlstDisplay.ListItems().Find(m_sSelectedKey)) {
            row->EnsureVisible();
            row->setSelected(true);
        }
        SessionToolBar().SetHelpContext(HelpContextID());
    });
}

bool frmAdjustmentLog::TakeSettings()
{
    // The whole record is compared, so a change in any saved setting counts; only a record that
    // differs replaces m_settings.
    const AdjLogConfSettings saved = m_objDAWrapper->ConfSettings();
    if (saved == m_settings)
        return false;
    m_settings = saved;
    return true;
}

bool frmAdjustmentLog::TakeSavedSettings()
{
    // A store that cannot be read keeps what is shown: the list's own reading reports it, and an
    // error screen going away activates the log again without raising it once more.
    try {
        return TakeSettings();
    } catch (const ComError &) {
        return false;
    }
}

// Gives start date, start time, the RangeToText word, end date and end time, joined by single
// spaces, in the saved formats; an open range gives the AllDatesText string alone.
QString frmAdjustmentLog::RangeText() const
{
    if (m_bAllDates)
        return DialogText(AllDatesText);
    const AdjLogConfSettings &settings = m_settings;
    const Formatter &formatter = SessionFormatter();
    return QStringList{formatter.FormatDate(m_dtStartDateTime, 1, settings.DateFormat),
                       formatter.FormatTime(m_dtStartDateTime, settings.TimeFormat),
                       DialogText(RangeToText),
                       formatter.FormatDate(m_dtEndDateTime, 1, settings.DateFormat),
                       formatter.FormatTime(m_dtEndDateTime, settings.TimeFormat)}
        .join(QLatin1Char(' '));
}

void frmAdjustmentLog::ShowRangeText()
{
    lblDateTimeValue.setCaption(RangeText());
}

void frmAdjustmentLog::LoadTests()
{
    LogPassOn("LoadTests", [this] {
        cboTests.Clear();
        // An empty recordset clears the refresh flag and leaves the combo empty, which
        // Form_Activate checks after this call.
        if (m_objDAWrapper->Eof(AdjLogRecordset::Tests)) {
            m_bRefreshData = false;
            DisplayMessage(DialogText(NoAdjustmentsText));
            return;
        }
        // The all-tests entry has item data 0 (tests have keys from 1 on) and is found by it:
        // a test code such as "AFP" sorts before its text.
        cboTests.AddItem(DialogText(AllTestsText));
        // Lists each test by name, with its TestID as item data; AdjustmentFilter reads the ID
        // back.
        for (m_objDAWrapper->MoveFirst(AdjLogRecordset::Tests);
             !m_objDAWrapper->Eof(AdjLogRecordset::Tests);
             m_objDAWrapper->MoveNext(AdjLogRecordset::Tests)) {
            const AdjLogTest test = m_objDAWrapper->Test();
            cboTests.AddItem(test.TestName);
            cboTests.setItemData(cboTests.NewIndex(), test.TestID);
        }
        cboTests.setListIndex(cboTests.IndexOfItemData(AllTests));
    });
}

AdjLogFilter frmAdjustmentLog::AdjustmentFilter() const
{
    AdjLogFilter filter;
    // With the all range, From and To keep their defaults.
    if (!m_bAllDates) {
        filter.From = m_dtStartDateTime;
        filter.To = m_dtEndDateTime;
    }
    const qint32 index = cboTests.ListIndex();
    // With no combo entry chosen (index -1), the filter asks for all tests.
    filter.TestID = index < 0 ? AllTests : cboTests.ItemData(index);
    return filter;
}

void frmAdjustmentLog::cboTests_Click()
{
    LogReported("cboTests_Click", [this] {
        // Each pick selects again from the wrapper with the current range and the chosen test,
        // then rebuilds the list.
        m_objDAWrapper->SelectAdjustments(AdjustmentFilter(), AdjLogOrder::Stored);
        LoadAdjustments();
    });
}

// The list takes recordset 60 whole, in its order, and writes an adjustment's texts when it
// shows the row.
void frmAdjustmentLog::LoadAdjustments()
{
    LogPassOn("LoadAdjustments", [this] {
        mlstDisplay.ListItems().Clear();
        const auto rows = std::make_shared<AdjustmentLogRows>(m_objDAWrapper->Adjustments(),
                                                              SessionFormatter(), m_settings);
        // Formats the formatter refuses are met here, where the load reports them, rather than
        // while the list is drawn; every adjustment's time is a valid one.
        if (rows->Count() > 0) {
            // Row 0 stands in for every row: each column from TestColumn to SortDateColumn is
            // formatted once and the text is dropped.
            for (qint16 column = TestColumn; column <= SortDateColumn; ++column)
                rows->Text(0, column);
        }
        mlstDisplay.ListItems().SetRows(rows);
    });
}

void frmAdjustmentLog::SScmdDateTime_Click()
{
    LogReported(
        "SScmdDateTime_Click",
        [this] {
            // All forms stay disabled while the modeless dialog is open, and the cleared flag
            // keeps the lists for the activation that follows. The dialog starts with the log's
            // date and time formats.
            EnableForms(false);
            m_bRefreshData = false;
            auto *dialog = new frmDateRange;
            HoldForm(m_frmDateRange, dialog, this);
            connect(dialog, &frmDateRange::SelectionCompleted, this,
                    [this](QDateTime &dtStart, QDateTime &dtEnd, bool &bAll) {
                        m_frmDateRange_SelectionCompleted(dtStart, dtEnd, bAll);
                    });
            connect(dialog, &frmDateRange::SelectionCancelled, this,
                    &frmAdjustmentLog::m_frmDateRange_SelectionCancelled);
            dialog->setDateFormat(m_settings.DateFormat);
            dialog->setTimeFormat(m_settings.TimeFormat);
            dialog->Show(vbModeless);
        },
        [] { EnableForms(true); });
}

void frmAdjustmentLog::m_frmDateRange_SelectionCompleted(const QDateTime &dtStartDateTime,
                                                         const QDateTime &dtEndDateTime,
                                                         bool bSelectedAll)
{
    // The forms come back whatever happens, or the log would stay locked.
    LogReported(
        "m_frmDateRange_SelectionCompleted",
        [&] {
            // The rows of the old range go with the list, so that a sort cannot bring them back.
            mlstDisplay.ListItems().Clear();
            m_objDAWrapper->ClearAdjustments();
            // An all-dates choice leaves the stored start and end as they were; only m_bAllDates
            // marks the range as open.
            m_bAllDates = bSelectedAll;
            if (!bSelectedAll) {
                m_dtStartDateTime = dtStartDateTime;
                m_dtEndDateTime = dtEndDateTime;
            }
            ShowRangeText();
            m_objDAWrapper->SelectTests(m_bAllDates ? QDateTime() : m_dtStartDateTime,
                                        m_bAllDates ? QDateTime() : m_dtEndDateTime);
            // The dialog is only hidden here. The QPointer is null when the dialog has already
            // gone.
            if (m_frmDateRange)
                m_frmDateRange->Hide();
            LoadTests();
            EnableForms(true);
        },
        [] { EnableForms(true); });
}

void frmAdjustmentLog::m_frmDateRange_SelectionCancelled()
{
    // Nothing else changes: m_bRefreshData is still false from opening the dialog, so the next
    // activation keeps the lists unless the saved settings changed.
    LogReported("m_frmDateRange_SelectionCancelled", [] { EnableForms(true); });
}

void frmAdjustmentLog::DisplayMessage(const QString &sMessage)
{
    LogPassOn("DisplayMessage", [&] {
        // Clears the flag so that the activation which follows does not reload the tests. The
        // message is shown for MessageMilliseconds, with OK as its answer.
        m_bRefreshData = false;
        auto *box = new frmMessage;
        box->Display(sMessage, MsgButtons::OK, MsgIcon::Information, QString(), false,
                     MessageMilliseconds, MsgAnswer::OK);
    });
}
