/*
 * Shows the session's event log one page at a time, with first, previous, next and last buttons,
 * and prints it. The constructor places the controls from the design tables and wires the clicks.
 * Form_Load binds a new SessionEventLog, the strings and the button pictures, and fits the screen
 * under the toolbar. Form_Activate recounts the events into m_span and shows page 1; the
 * navigation handlers turn EventLogPaging steps into GoTo calls that reload a page only when it
 * changes. m_span and m_lCurrentPage are shared by paging, row lookup and printing.
 */
#include "service/frmEventLog.h"

#include "components/ComponentRegistry.h"
#include "components/DisplayText.h"
#include "components/ReportManager.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "dialogs/PrintoutPlace.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/ErrorReporting.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"

#include <QDateTime>

namespace {

// The report number handed to PrintReport for the printout.
constexpr qint32 EventLogReport = 10;
constexpr OleColor StandardListColor = 0xBDF2ED;
constexpr OleColor KestrinListColor = 0xB7A6CC;
constexpr OleColor CaptionColor = 0x800000;

// In design units the list runs from 1560 to 7935, leaving room for the bottom rule before the
// buttons at 8160.
constexpr double DesignWidth = 15330;
constexpr double DesignHeight = 9975;
constexpr double ButtonWidth = 2295;
constexpr double ButtonHeight = 1095;
constexpr double ButtonTop = 8160;
constexpr double ListTop = 1560;
constexpr double ListHeight = 6375;

// An index of -1 marks a single control, and 0 to 3 mark the members of lblMessage. The navigation
// buttons step by 2415: their width of 2295 plus a gap of 120.
const ControlPlace Places[] = {
    {"lblTitle", -1, 120, 120, 11000, 735},
    {"SScmdPrint", -1, 12840, 120, ButtonWidth, ButtonHeight},
    {"lblMessage", 0, 60, 900, 1440, 600},
    {"lblMessage", 1, 1560, 900, 3000, 600},
    {"lblMessage", 2, 4560, 900, 2200, 600},
    {"lblMessage", 3, 6760, 900, 8000, 600},
    {"mlstEvents", -1, 0, ListTop, DesignWidth, ListHeight},
    {"SScmdFirst", -1, 120, ButtonTop, ButtonWidth, ButtonHeight},
    {"SScmdPrevious", -1, 120 + 2415, ButtonTop, ButtonWidth, ButtonHeight},
    {"SScmdNext", -1, 120 + 2 * 2415, ButtonTop, ButtonWidth, ButtonHeight},
    {"SScmdLast", -1, 120 + 3 * 2415, ButtonTop, ButtonWidth, ButtonHeight},
    {"SScmdClose", -1, 12840, ButtonTop, ButtonWidth, ButtonHeight},
};

// The captions; lblMessage(1) is put together from two texts.
const CaptionText Captions[] = {
    {"lblTitle", -1, 501},      {"lblMessage", 0, 1324},  {"lblMessage", 2, 504},
    {"lblMessage", 3, 221},     {"SScmdPrint", -1, 1160}, {"SScmdFirst", -1, 237},
    {"SScmdPrevious", -1, 419}, {"SScmdNext", -1, 342},   {"SScmdLast", -1, 299},
    {"SScmdClose", -1, 112},
};
constexpr qint32 DateText = 1320;
constexpr qint32 TimeText = 1321;

// The button pictures by Tag.
struct Picture
{
    // Matched against a button's Tag in Form_Load.
    const char *sKey;
    const char *sFile;
};
const Picture Pictures[] = {
    {"Close", "worklist/Close.png"}, {"Previous", "worklist/Previous.png"},
    {"Next", "worklist/Next.png"},   {"First", "service/First.png"},
    {"Last", "service/Last.png"},    {"Print", "worklist/Print.png"},
};

// The message column takes the rest of the list's width and wraps a long message onto more
// lines; the list keeps room for its scroll bar.
constexpr double ColumnWidths[] = {1500, 3000, 2200};
// Taken off the message column's width in Form_Activate.
constexpr double ScrollBarRoom = 450;

} // namespace

frmEventLog::frmEventLog()
    : Form(QStringLiteral("frmEventLog")), lblTitle(this, QStringLiteral("lblTitle")),
      SScmdPrint(this, QStringLiteral("SScmdPrint")),
      lblMessage(this, QStringLiteral("lblMessage"), 0, 3), linTop(this, QStringLiteral("linTop")),
      mlstEvents(this, QStringLiteral("mlstEvents")), linBottom(this, QStringLiteral("linBottom")),
      SScmdFirst(this, QStringLiteral("SScmdFirst")),
      SScmdPrevious(this, QStringLiteral("SScmdPrevious")),
      SScmdNext(this, QStringLiteral("SScmdNext")), SScmdLast(this, QStringLiteral("SScmdLast")),
      SScmdClose(this, QStringLiteral("SScmdClose")),
      imgListErrorLog(this, QStringLiteral("imgListErrorLog"))
{
    setHelpContextID(HelpContext);
    LayOutControls();
    connect(&SScmdFirst, &Control::Click, this, &frmEventLog::SScmdFirst_Click);
    connect(&SScmdPrevious, &Control::Click, this, &frmEventLog::SScmdPrevious_Click);
    connect(&SScmdNext, &Control::Click, this, &frmEventLog::SScmdNext_Click);
    connect(&SScmdLast, &Control::Click, this, &frmEventLog::SScmdLast_Click);
    connect(&SScmdPrint, &Control::Click, this, &frmEventLog::SScmdPrint_Click);
    connect(&SScmdClose, &Control::Click, this, &frmEventLog::SScmdClose_Click);
    connect(&mlstEvents, &ListView::ItemClick, this, &frmEventLog::mlstEvents_ItemClick);
}

void frmEventLog::LayOutControls()
{
    // The list takes the width the screen has as designed; the screen is placed at load.
    Move(0, 0, DesignWidth, DesignHeight);
    // Placement uses the design size just set, so the coordinates in Places are read against 15330
    // by 9975.
    ApplyScreenDesign(*this, Places, CaptionColor);
    for (Label &title : lblMessage) {
        title.setWordWrap(true);
        title.setAlignment(vbLeftJustify);
    }
    SetDesignFont(lblTitle.Font(), "Times New Roman", 24);
    // Both rules span the design width and sit 60 outside the list: at 1500 above it and at 7995
    // below it.
    for (Line *rule : {&linTop, &linBottom}) {
        rule->setX1(0);
        rule->setX2(DesignWidth);
    }
    linTop.setY1(ListTop - 60);
    linTop.setY2(ListTop - 60);
    linBottom.setY1(ListTop + ListHeight + 60);
    linBottom.setY2(ListTop + ListHeight + 60);
    // The column widths are set only in Form_Activate, after the list has taken its width.
    const char *const headers[] = {"Event Number", "Date", "Severity Level", "Event Message"};
    for (const char *header : headers)
        mlstEvents.ColumnHeaders().Add(QString::fromLatin1(header));
    mlstEvents.setHideColumnHeaders(true);
    mlstEvents.setFullRowSelect(true);
    mlstEvents.setWordWrap(true);
    // The tags are the keys of Pictures; Form_Load gives each tagged button its picture.
    SScmdClose.setTag(QStringLiteral("Close"));
    SScmdPrevious.setTag(QStringLiteral("Previous"));
    SScmdNext.setTag(QStringLiteral("Next"));
    SScmdFirst.setTag(QStringLiteral("First"));
    SScmdLast.setTag(QStringLiteral("Last"));
    SScmdPrint.setTag(QStringLiteral("Print"));
}

void frmEventLog::Report(const ComError &error, const char *sHandler) const
{
    ReportError(error.number(), ScreenTrail(error.source(), Name(), QLatin1String(sHandler)),
                QString());
}

void frmEventLog::Form_Load()
{
    try {
        ApplyModeColors();
        // The list's colour follows the session mode: one for standard mode and one for any other
        // mode.
        mlstEvents.setBackColor(New<Session>()->Mode() == Session::StandardMode ? StandardListColor
                                                                                : KestrinListColor);
        // The log is made before the strings load, so the global string table can be handed to it
        // right after.
        m_objSessionEventLog = New<SessionEventLog>();
        SessionStringTable();
        LoadStrings();
        m_objSessionEventLog->SetStringTable(g_objStringTable);
        for (const Picture &picture : Pictures)
            imgListErrorLog.Add(QLatin1String(picture.sKey), QLatin1String(picture.sFile));
        // Each SSCommand among the controls that has a non-empty Tag gets the picture stored under
        // that Tag.
        for (ControlBase *base : Controls()) {
            auto *button = qobject_cast<SSCommand *>(base);
            if (button && !button->Tag().isEmpty())
                button->setPicture(imgListErrorLog.Picture(button->Tag()));
        }
        SetUpListView();
        // Placed under the toolbar, the screen loses the toolbar's height.
        const double toolbarHeight = SessionToolBar().Height();
        Move(0, toolbarHeight, Screen::Width(), Screen::Height() - toolbarHeight);
        SetFontCharset(*this);
    } catch (const ComError &error) {
        Report(error, "Form_Load");
    }
}

void frmEventLog::LoadStrings()
{
    try {
        const StringTable &strings = SessionStringTable();
        ApplyCaptions(*this, Captions,
                      [&strings](qint32 lText) { return strings.GetString(lText); });
        lblMessage[1].setCaption(
            DateTimeCaption(strings.GetString(DateText), strings.GetString(TimeText)));
    } catch (const ComError &error) {
        // Rethrown with this method in the trail; the handler that called it does the reporting.
        throw error.withTrail(Name(), QStringLiteral("LoadStrings"));
    }
}

// The time's caption stands over the times of the rows: after as many blanks as the list's date
// and its blank are wider than the date's caption.
QString frmEventLog::DateTimeCaption(const QString &sDate, const QString &sTime)
{
    // A fixed sample date, measured in the list's font, stands for the width of a row's date. For
    // example, a row date of 1300, a date caption of 700 and a blank of 50 give 12 blanks; a
    // negative gap still yields one blank.
    const QString sRowDate = DisplayText().Date(QDate(2000, 12, 28)) + QLatin1Char(' ');
    const StdFont &font = lblMessage[1].Font();
    const double dBlank = font.TextWidth(QStringLiteral(" "));
    const double dGap = mlstEvents.Font().TextWidth(sRowDate) - font.TextWidth(sDate);
    const qsizetype nBlanks = qMax<qsizetype>(1, qRound(dGap / dBlank));
    return sDate + QString(nBlanks, QLatin1Char(' ')) + sTime;
}

void frmEventLog::SetUpListView()
{
    try {
        mlstEvents.setHideSelection(false);
        // The list takes the form's scale width as it is at this point in Form_Load, before the
        // screen is moved under the toolbar.
        mlstEvents.setWidth(ScaleWidth());
    } catch (const ComError &error) {
        throw error.withTrail(Name(), QStringLiteral("SetUpListView"));
    }
}

// The log is counted afresh each time the screen comes to the front; a failure to read it is
// reported and leaves the list and the log empty.
void frmEventLog::Form_Activate()
{
    try {
        double used = 0;
        // Columns 1 to 3 take 1500, 3000 and 2200, 6700 in all. The message column gets the rest
        // less 450, but at least 1500, so a list 15330 wide gives it 8180.
        for (qint16 column = 1; column <= 3; ++column) {
            mlstEvents.ColumnHeaders().Item(column).setWidth(ColumnWidths[column - 1]);
            used += ColumnWidths[column - 1];
        }
        mlstEvents.ColumnHeaders().Item(4).setWidth(
            qMax(ColumnWidths[0], mlstEvents.Width() - used - ScrollBarRoom));
        SessionToolBar().SetHelpContext(HelpContextID());
        // The span and the page numbers are reset before anything can fail, so a failed count
        // leaves them empty and zero.
        m_span = {};
        m_lCurrentPage = 1;
        m_lPageCount = 0;
        if (!m_objSessionEventLog)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("m_objSessionEventLog"));
        m_span = m_objSessionEventLog->CountEvents(m_objSessionEventLog->SessionStart(),
                                                   QDateTime::currentDateTime());
        // The page count is taken after page 1 is shown, from the freshly counted span.
        ShowPage(1);
        m_lPageCount = EventLogPaging::PageCount(EventCount());
    } catch (const ComError &error) {
        m_span = {};
        mlstEvents.ListItems().Clear();
        Report(error, "Form_Activate");
    }
}

void frmEventLog::ShowPage(qint32 lPage)
{
    // The current page changes only after its rows are in the list, so a failed fetch keeps the
    // old page number.
    AddItemsToListView(m_objSessionEventLog->GetEvents(m_span, EventLogPaging::FirstRowOf(lPage),
                                                       EventLogPaging::RowsPerPage));
    m_lCurrentPage = lPage;
}

void frmEventLog::AddItemsToListView(const QList<SessionEventItem> &colEvents)
{
    try {
        ListItemCollection &items = mlstEvents.ListItems();
        items.Clear();
        for (const SessionEventItem &event : colEvents) {
            // The event number is padded to five digits, so 42 becomes 00042.
            ListItem &row =
                items.Add(QStringLiteral("%1").arg(event.lEventNumber, 5, 10, QLatin1Char('0')));
            // The last cell first: the row makes room for all its cells at once.
            row.setSubItems(3, event.sEventMessage);
            row.setSubItems(2, event.sSeverityLevel);
            row.setSubItems(1, event.sDate + QLatin1Char(' ') + event.sTime);
        }
    } catch (const ComError &error) {
        throw error.withTrail(Name(), QStringLiteral("AddItemsToListView"));
    }
}

ListItem &frmEventLog::RowAt(qint32 lPosition)
{
    // Turns a position counted over the whole log into the 1-based item of the page on view: if
    // the page starts at row 51, position 53 is item 3.
    return mlstEvents.ListItems().Item(lPosition - EventLogPaging::FirstRowOf(m_lCurrentPage) + 1);
}

void frmEventLog::UpdateCurrentItem(ListItem &item)
{
    try {
        item.EnsureVisible();
        mlstEvents.SetFocus();
    } catch (const ComError &error) {
        throw error.withTrail(Name(), QStringLiteral("UpdateCurrentItem"));
    }
}

void frmEventLog::GoTo(const EventLogPaging::Step &step)
{
    // The page is reloaded only when the step leaves the page on view.
    if (step.nPage != m_lCurrentPage)
        ShowPage(step.nPage);
    // A positive nShowFirstRow is brought into view first; the selected row is then selected,
    // scrolled into view and focused.
    if (step.nShowFirstRow > 0)
        RowAt(step.nShowFirstRow).EnsureVisible();
    ListItem &selected = RowAt(step.nSelectRow);
    mlstEvents.setSelectedItem(&selected);
    UpdateCurrentItem(selected);
}

void frmEventLog::SScmdFirst_Click()
{
    try {
        // Navigation does nothing while the log is empty.
        if (EventCount() > 0)
            GoTo(EventLogPaging::First());
    } catch (const ComError &error) {
        Report(error, "SScmdFirst_Click");
    }
}

void frmEventLog::SScmdPrevious_Click()
{
    try {
        if (EventCount() > 0)
            GoTo(EventLogPaging::Previous(m_lCurrentPage));
    } catch (const ComError &error) {
        Report(error, "SScmdPrevious_Click");
    }
}

void frmEventLog::SScmdNext_Click()
{
    try {
        if (EventCount() > 0)
            GoTo(EventLogPaging::Next(m_lCurrentPage, EventCount()));
    } catch (const ComError &error) {
        Report(error, "SScmdNext_Click");
    }
}

void frmEventLog::SScmdLast_Click()
{
    try {
        if (EventCount() > 0)
            GoTo(EventLogPaging::Last(EventCount()));
    } catch (const ComError &error) {
        Report(error, "SScmdLast_Click");
    }
}

void frmEventLog::mlstEvents_ItemClick(ListItem *Item)
{
    try {
        if (EventCount() == 0 || !Item)
            return;
        // Item->Index is 1-based within the page, so the absolute row is the page's first row plus
        // Index minus 1, and the current page is recomputed from that row.
        m_lCurrentPage = EventLogPaging::PageOfRow(EventLogPaging::FirstRowOf(m_lCurrentPage) +
                                                   Item->Index() - 1);
        UpdateCurrentItem(*Item);
    } catch (const ComError &error) {
        Report(error, "mlstEvents_ItemClick");
    }
}

void frmEventLog::SScmdPrint_Click()
{
    try {
        // The report manager is made on the first print and kept in the global.
        if (!g_objReportManager)
            g_objReportManager = New<ReportManager>();
        if (!m_objSessionEventLog)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("m_objSessionEventLog"));
        // Every page of the last activation, however many the operator turned to.
        const QList<SessionEventItem> events =
            m_objSessionEventLog->GetEvents(m_span, 1, EventCount());
        QVariantList rows;
        rows.reserve(events.size());
        for (const SessionEventItem &event : events)
            rows.append(event.ToVariant());
        // The report carries no date range: both bounds are null QDateTime values.
        ShowPrintoutPlace(
            g_objReportManager->PrintReport(EventLogReport, 0, rows, QDateTime(), QDateTime()));
    } catch (const ComError &error) {
        Report(error, "SScmdPrint_Click");
    }
}

void frmEventLog::SScmdClose_Click()
{
    try {
        // The toolbar goes back to home before the screen unloads.
        SessionToolBar().ShowHome();
        Unload();
    } catch (const ComError &error) {
        Report(error, "SScmdClose_Click");
    }
}

void frmEventLog::Form_Unload(qint16 &)
{
    // The log is dropped here, and the next Form_Load makes a new one.
    m_objSessionEventLog.reset();
    m_span = {};
}
