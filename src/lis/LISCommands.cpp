// The LIS screen's commands: send, re-send, clear, print, the date range, the two toggles,
// sorting, scrolling and closing.
#include "lis/frmLIS.h"

#include "components/LISScreenErrors.h"
#include "components/ReportManager.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/PrintoutPlace.h"
#include "lis/LISTrail.h"
#include "platform/controls/VbError.h"
#include "session/HeldForm.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"

#include <QVariantMap>

namespace {

// Text numbers fetched through DialogText, one per message or caption used by the commands below.
constexpr qint32 PausedText = 307;
constexpr qint32 BusyText = 1265;
constexpr qint32 SentCountText = 371;
constexpr qint32 ReSentCountText = 370;
constexpr qint32 NoPrinterText = 426;
// Why what was handed waits, by the state of the link's line.
constexpr qint32 WaitNoPortText = 5700;
// WaitNotOpenedText takes the line's failure as its argument, and WaitLostText takes the port.
constexpr qint32 WaitNotOpenedText = 5701;
constexpr qint32 WaitLostText = 5702;
constexpr qint32 ClearQuestionText = 75;
constexpr qint32 AllDatesText = 72;
constexpr qint32 ShowSentText = 509;
constexpr qint32 HideSentText = 1172;
constexpr qint32 ActiveText = 304;
constexpr qint32 PausedCaptionText = 398;
// The report number PrintReport is asked for when the list is printed.
constexpr qint32 LISListReport = 12;
// Down brings the row this far below the top into view.
constexpr qint32 RowsPerStep = 6;

// The list column each sort panel sorts by.
constexpr qint16 SortColumns[] = {frmLIS::CupColumn, frmLIS::AccessionColumn, frmLIS::NameColumn,
                                  frmLIS::TestColumn, frmLIS::OrderRecdColumn};

// The members of a printed row and the list column each is taken from, as the list shows it.
struct PrintedColumn
{
    // The member name under which the cell's text goes into the printed row's QVariantMap.
    const char *key;
    // Index passed to ListItem::SubItems to read that cell.
    qint16 column;
};

// Each printed row gets these seven text members plus nCupNumber, which comes from the item's Text
// instead of a sub-item.
constexpr PrintedColumn PrintedColumns[] = {
    {"sAccession", frmLIS::AccessionColumn}, {"sDilution", frmLIS::DilutionColumn},
    {"sName", frmLIS::NameColumn},           {"sTest", frmLIS::TestColumn},
    {"sResult", frmLIS::ResultColumn},       {"sStatus", frmLIS::StatusColumn},
    {"sFlags", frmLIS::FlagsColumn},
};

// The line a count of results handed went to: "" when it is open, else that they wait and why.
QString WaitingText(const LISLineState &line)
{
    // Every listed kind returns. The trailing return only covers a kind outside these four.
    switch (line.kind) {
    case LISLineState::Open:
        return {};
    case LISLineState::NoPort:
        return DialogText(WaitNoPortText);
    case LISLineState::NotOpened:
        return DialogText(WaitNotOpenedText).arg(line.failure);
    case LISLineState::Lost:
        return DialogText(WaitLostText).arg(line.port);
    }
    return {};
}

} // namespace

// Send and Re-send share one body; they differ only in the count text and the collaborator call.
void frmLIS::SScmdSend_Click()
{
    HandTagged("SScmdSend_Click", SentCountText, &LISSendCollab::Send);
}

void frmLIS::SScmdReSend_Click()
{
    HandTagged("SScmdReSend_Click", ReSentCountText, &LISSendCollab::ReSend);
}

// Locks the forms, then shows a notice and stops if the link is paused or busy. Otherwise it hands
// the tagged keys to the given member function and reports the count it returns. Every message
// goes through DisplayMessage, whose button handler enables the forms again, so only the catch
// block re-enables them here.
void frmLIS::HandTagged(const char *sProcedure, qint32 lSentText,
                        qint16 (LISSendCollab::*hand)(const QList<qint32> &))
{
    try {
        EnableForms(false);
        LISSendCollab &collab = SendCollab();
        if (!collab.LISActive()) {
            m_bDialogOpen = true;
            DisplayMessage(DialogText(PausedText), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        if (collab.Busy()) {
            m_bDialogOpen = true;
            DisplayMessage(DialogText(BusyText), MsgButtons::OK, MsgIcon::Information);
            return;
        }
        // Calls Send or ReSend on the same collaborator. For example, a count of 4 with the line
        // Lost on port P gives the count text followed by 4, then a new line and the lost text
        // carrying P.
        const qint16 nCount = (collab.*hand)(GetTaggedKeys());
        QString sMessage = DialogText(lSentText) + QString::number(nCount);
        // The reason for waiting is added only when something was handed. A count of 0 shows just
        // the text and 0.
        if (nCount > 0) {
            if (const QString sWaiting = WaitingText(collab.LineState()); !sWaiting.isEmpty())
                sMessage += u'\n' + sWaiting;
        }
        DisplayMessage(sMessage, MsgButtons::OK, MsgIcon::Exclamation);
        m_bDialogOpen = false;
    } catch (const ComError &error) {
        EnableForms(true);
        ReportError(LISScreenError::SendFailed,
                    ScreenTrail(error.source(), LISTypeName(), QLatin1String(sProcedure)),
                    QString::number(error.number()));
    }
}

// This only asks the question. The clearing happens in m_frmMessageBox_ButtonPressed on a Yes, and
// the second function restores the forms if asking fails.
void frmLIS::SScmdClear_Click()
{
    LISReported(
        "SScmdClear_Click",
        [this] {
            EnableForms(false);
            // The question defaults to No.
            DisplayMessage(DialogText(ClearQuestionText), MsgButtons::YesNo, MsgIcon::Critical,
                           MsgAnswer::No);
            m_bDialogOpen = true;
        },
        [] { EnableForms(true); });
}

// Each call makes a new frmMessage held in m_frmMessageBox and routes its button to
// m_frmMessageBox_ButtonPressed. So every message on this screen, not only the clear question,
// ends in that handler.
void frmLIS::DisplayMessage(const QString &sMessage, qint32 nButtons, qint32 nIcon,
                            qint32 nDefault_Response)
{
    auto *box = new frmMessage;
    HoldForm(m_frmMessageBox, box, this);
    connect(box, &frmMessage::ButtonPressed, this,
            [this](qint32 &nButton) { m_frmMessageBox_ButtonPressed(nButton); });
    box->Display(sMessage, nButtons, nIcon, QString(), false, 0, nDefault_Response);
}

// Serves every message. For an OK notice only the forms and the list's focus come back. A Yes,
// which only the clear question offers, clears the tagged results and reloads the current range
// when the collaborator reports more than zero cleared.
void frmLIS::m_frmMessageBox_ButtonPressed(qint32 lResponse)
{
    LISReported(
        "m_frmMessageBox_ButtonPressed",
        [this, lResponse] {
            m_frmMessageBox.clear();
            if (lResponse == MsgAnswer::Yes && SendCollab().Clear(GetTaggedKeys()) > 0)
                LoadListView(m_dtStartDateTime, m_dtEndDateTime);
            EnableForms(true);
            ListViewLISRecords.SetFocus();
        },
        [] { EnableForms(true); });
}

// Without a printer it shows a notice and leaves the forms locked until that notice is answered.
// An empty list prints nothing.
void frmLIS::SScmdPrint_Click()
{
    LISReported("SScmdPrint_Click", [this] {
        // A missing report manager becomes an ObjectNotSet error, which LISReported handles.
        if (!g_objReportManager)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objReportManager"));
        if (!g_objReportManager->PrinterAvailable()) {
            EnableForms(false);
            DisplayMessage(DialogText(NoPrinterText), MsgButtons::OK, MsgIcon::Exclamation);
            m_bDialogOpen = true;
            return;
        }
        ListItemCollection &items = ListViewLISRecords.ListItems();
        // Zero rows occur when rows were found but none were listed, for example when all are
        // hidden as sent.
        if (items.Count() == 0)
            return;
        // Every row is printed: the results' texts are read at once, not a row at a time.
        if (m_listRows && !m_bListEmpty)
            m_listRows->ReadTexts();
        QVariantList rows;
        rows.reserve(items.Count());
        // List items are numbered from 1.
        for (qint32 index = 1; index <= items.Count(); ++index) {
            const ListItem &item = items.Item(index);
            QVariantMap row;
            for (const PrintedColumn &printed : PrintedColumns)
                row.insert(QLatin1String(printed.key), item.SubItems(printed.column));
            // An order or the placeholder has no cup.
            row.insert(QStringLiteral("nCupNumber"), item.Text().toShort());
            rows.append(row);
        }
        // The list is printed with no date range (null times). Where the printout went is then
        // shown.
        ShowPrintoutPlace(
            g_objReportManager->PrintReport(LISListReport, 0, rows, QDateTime(), QDateTime()));
    });
}

// Opens the range dialog modeless. The forms stay disabled until SelectionCompleted or
// SelectionCancelled, and both of those drop the dialog and enable the forms again.
void frmLIS::SScmdDateTime_Click()
{
    LISReported(
        "SScmdDateTime_Click",
        [this] {
            m_bDialogOpen = true;
            EnableForms(false);
            auto *dialog = new frmDateRange;
            HoldForm(m_frmDR, dialog, this);
            connect(dialog, &frmDateRange::SelectionCompleted, this,
                    [this](QDateTime &dtStart, QDateTime &dtEnd, bool &bAll) {
                        m_frmDR_SelectionCompleted(dtStart, dtEnd, bAll);
                    });
            connect(dialog, &frmDateRange::SelectionCancelled, this,
                    &frmLIS::m_frmDR_SelectionCancelled);
            dialog->setTimeFormat(m_lTimeFormat);
            dialog->setDateFormat(m_lDateFormat);
            dialog->Show(vbModeless);
        },
        [] { EnableForms(true); });
}

// For "all", the caption shows the all-dates text and the list loads with null times, which
// LoadResultRecords reads as no date bounds.
void frmLIS::m_frmDR_SelectionCompleted(const QDateTime &dtStartDateTime,
                                        const QDateTime &dtEndDateTime, bool bSelectedAll)
{
    // The forms come back whatever happens, or the screen would stay locked.
    LISReported(
        "m_frmDR_SelectionCompleted",
        [&] {
            // The dialog is dropped first, then this screen is shown again before the list
            // reloads.
            DropForm(m_frmDR, this);
            Show();
            lblDateTime.setCaption(bSelectedAll ? DialogText(AllDatesText)
                                                : RangeText(dtStartDateTime, dtEndDateTime));
            const QDateTime start = bSelectedAll ? QDateTime() : dtStartDateTime;
            const QDateTime end = bSelectedAll ? QDateTime() : dtEndDateTime;
            LoadListView(start, end);
            EnableForms(true);
        },
        [] { EnableForms(true); });
}

void frmLIS::m_frmDR_SelectionCancelled()
{
    LISReported(
        "m_frmDR_SelectionCancelled",
        [this] {
            DropForm(m_frmDR, this);
            Show();
            EnableForms(true);
        },
        [] { EnableForms(true); });
}

// The caption and picture name the action the button will take: with sent rows hidden it offers
// Show, and with them shown it offers Hide.
void frmLIS::ShowHideSentLook(bool bHideSent)
{
    SScmdShowHideSent.setCaption(DialogText(bHideSent ? ShowSentText : HideSentText));
    SScmdShowHideSent.setPicture(
        imglstLIS.Picture(bHideSent ? QStringLiteral("Show") : QStringLiteral("Hide")));
}

void frmLIS::SScmdShowHideSentInit()
{
    // Matches the button to the collaborator's stored setting.
    LISReported("SScmdShowHideSentInit", [this] { ShowHideSentLook(SendCollab().HideSent()); });
}

void frmLIS::SScmdShowHideSent_Click()
{
    LISReported("SScmdShowHideSent_Click", [this] {
        LISSendCollab &collab = SendCollab();
        // The look and the setting change before the reload because LoadResultRecords reads
        // HideSent from the collaborator.
        const bool bHideSent = !collab.HideSent();
        ShowHideSentLook(bHideSent);
        collab.SetHideSent(bHideSent);
        LoadListView(m_dtStartDateTime, m_dtEndDateTime);
        ListViewLISRecords.SetFocus();
    });
}

void frmLIS::ActivePausedLook(bool bActive)
{
    SScmdActivePaused.setCaption(DialogText(bActive ? ActiveText : PausedCaptionText));
    SScmdActivePaused.setPicture(
        imglstLIS.Picture(bActive ? QStringLiteral("Active") : QStringLiteral("Pause")));
}

void frmLIS::SScmdActivePausedInit()
{
    LISReported("SScmdActivePausedInit", [this] { ActivePausedLook(SendCollab().LISActive()); });
}

void frmLIS::SScmdActivePaused_Click()
{
    LISReported("SScmdActivePaused_Click", [this] {
        setLISActive(!SendCollab().LISActive());
        ListViewLISRecords.SetFocus();
    });
}

// Index is the clicked panel's array index and picks its column from SortColumns, so the panels
// map to indices 0 to 4. Only the clicked panel shows as chosen, and the sort is always ascending.
void frmLIS::SSpnlSortChoice_Click(qint16 Index)
{
    LISReported("SSpnlSortChoice_Click", [this, Index] {
        for (SSPanel &panel : SSpnlSortChoice)
            panel.ShowChosen(panel.Index() == Index);
        ListViewLISRecords.setSortKey(SortColumns[Index]);
        ListViewLISRecords.setSortOrder(lvwAscending);
        ListViewLISRecords.setSorted(true);
        ListViewLISRecords.SetFocus();
    });
}

// Scrolls up one row by bringing the row above the top into view. It does nothing when row 1 is
// already at the top.
void frmLIS::SScmdUp_Click()
{
    LISReported("SScmdUp_Click", [this] {
        if (ListItem *first = ListViewLISRecords.GetFirstVisible(); first && first->Index() > 1)
            ListViewLISRecords.ListItems().Item(first->Index() - 1).EnsureVisible();
        ListViewLISRecords.SetFocus();
    });
}

// Brings the row RowsPerStep below the top into view. With row 10 of 30 at the top, row 16 is
// shown. With row 25 at the top, 31 exceeds 30 and nothing moves.
void frmLIS::SScmdDown_Click()
{
    LISReported("SScmdDown_Click", [this] {
        ListItemCollection &rows = ListViewLISRecords.ListItems();
        if (ListItem *first = ListViewLISRecords.GetFirstVisible();
            first && first->Index() + RowsPerStep <= rows.Count())
            rows.Item(first->Index() + RowsPerStep).EnsureVisible();
        ListViewLISRecords.SetFocus();
    });
}

// Not wrapped in LISReported: it hides this screen and returns to the home screen.
void frmLIS::SScmdClose_Click()
{
    Hide();
    SessionToolBar().ShowHome();
}
