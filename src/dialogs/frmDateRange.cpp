/*
 * Builds and runs the date range dialog. The constructor lays out every control and wires clicks
 * and picker signals. Form_Load sets the picker locale, the formatter, button pictures, captions
 * and formats, and starts on the custom range. A panel click records the range kind and enables or
 * disables the custom frames. A date or time button opens its picker, with panels and OK/Cancel
 * disabled until the picker accepts or cancels, and the answer goes into the from or to label
 * recorded on opening. OK validates, converts the labels through the formatter, emits and unloads.
 * Event handlers report a ComError; helpers add their name to its trail and rethrow.
 */
#include "dialogs/frmDateRange.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "dialogs/DialogTexts.h"
#include "session/ErrorReporting.h"
#include "session/PickerLocale.h"
#include "session/ScreenHelpers.h"
#include "session/SessionObjects.h"

#include <array>

namespace {

// Used both in trails added by rethrowing helpers and in Report's trail for event handlers.
const QString TypeName = QStringLiteral("frmDateRange");

constexpr OleColor DialogBackColor = 0xFFFFC0;
constexpr OleColor FrameBackColor = 0xC0FFC0;
constexpr OleColor TextColor = 0x800000;

// Date format 3 is the one the calendar opens on; time format 2 the one the time picker does.
constexpr qint32 CalendarDateFormat = 3;
constexpr qint32 PickerTimeFormat = 2;
// The format RangeEnd asks FormatDateTime for, so the text given to ReadDateTime has one layout
// whatever display formats are set.
constexpr qint32 InternalDateFormat = 1;

// Pairs a label, as a pointer to member, with the text number of its name, so ValidDataEntry can
// check all four labels in one loop.
struct MissingField
{
    Label frmDateRange::*label;
    qint32 lName;
};

// The fields a custom range needs, in the order the refusal lists them.
constexpr std::array<MissingField, 4> RequiredFields = {{
    {&frmDateRange::lblFromDate, 241},
    {&frmDateRange::lblFromTime, 243},
    {&frmDateRange::lblToDate, 574},
    {&frmDateRange::lblToTime, 575},
}};

constexpr qint32 MissingFieldsText = 405;
constexpr qint32 StartAfterEndText = 242;

void SetBoldFont(StdFont &font, const char *sName, double dSize)
{
    font.setName(QString::fromLatin1(sName));
    font.setSize(dSize);
    font.setBold(true);
}

// All four value labels share a top of 1320 and a size of 2175 by 375. A left of 360 puts a label
// under the date button and 2760 under the time button, since the buttons use the same lefts.
void SetValueLabel(Label &label, double left)
{
    label.Move(left, 1320, 2175, 375);
    label.setBorderStyle(1);
    label.setAlignment(vbCenter);
    label.setBackColor(vbWindowBackground);
    SetBoldFont(label.Font(), "Arial", 14.25);
}

// Frames are 1935 high, so the "from" frame at 1800 ends at 3735 and the "to" frame at 3840 starts
// 105 below it.
void SetFrame(Frame &frame, double top)
{
    frame.Move(1440, top, 5295, 1935);
    frame.setBackColor(FrameBackColor);
    frame.setForeColor(TextColor);
}

} // namespace

// Each control is given its parent here. The panel array spans indexes Custom to All, which the
// [Custom], [Today] and [All] captions rely on.
frmDateRange::frmDateRange()
    : Form(QStringLiteral("frmDateRange")), SSpnlMain(this, QStringLiteral("SSpnlMain")),
      lblTitle(&SSpnlMain, QStringLiteral("lblTitle")),
      pnlDateRange(&SSpnlMain, QStringLiteral("pnlDateRange"), Custom, All),
      fraDateFrom(&SSpnlMain, QStringLiteral("fraDateFrom")),
      SScmdFromDate(&fraDateFrom, QStringLiteral("SScmdFromDate")),
      SScmdFromTime(&fraDateFrom, QStringLiteral("SScmdFromTime")),
      lblFromDate(&fraDateFrom, QStringLiteral("lblFromDate")),
      lblFromTime(&fraDateFrom, QStringLiteral("lblFromTime")),
      fraDateTo(&SSpnlMain, QStringLiteral("fraDateTo")),
      SScmdToDate(&fraDateTo, QStringLiteral("SScmdToDate")),
      SScmdToTime(&fraDateTo, QStringLiteral("SScmdToTime")),
      lblToDate(&fraDateTo, QStringLiteral("lblToDate")),
      lblToTime(&fraDateTo, QStringLiteral("lblToTime")),
      SScmdOK(&SSpnlMain, QStringLiteral("SScmdOK")),
      SScmdCancel(&SSpnlMain, QStringLiteral("SScmdCancel")),
      imgListDateRange(this, QStringLiteral("imgListDateRange")),
      calDate(this, QStringLiteral("calDate")), tmTime(this, QStringLiteral("tmTime"))
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setWaitsForAnswer(true);
    setStartUpPosition(vbStartUpScreen);
    setBackColor(DialogBackColor);
    SetBoldFont(Font(), "Arial", 12);
    Move(0, 0, 8175, 7335);

    SSpnlMain.Move(0, 0, 8175, 7335);
    SSpnlMain.setBackColor(DialogBackColor);

    lblTitle.Move(120, 240, 7935, 375);
    lblTitle.setAlignment(vbCenter);
    lblTitle.setBackStyle(vbTransparent);
    lblTitle.setForeColor(TextColor);
    SetBoldFont(lblTitle.Font(), "Times New Roman", 18);

    for (SSPanel &panel : pnlDateRange) {
        // Index 0, 1 and 2 give lefts of 240, 2880 and 5520; with a width of 2415 that leaves 225
        // between panels.
        panel.Move(240 + 2640 * panel.Index(), 720, 2415, 795);
        SetBoldFont(panel.Font(), "Arial", 12);
    }
    // The array's Connect passes the clicked panel's index to pnlDateRange_Click.
    pnlDateRange.Connect(&Control::Click, this, &frmDateRange::pnlDateRange_Click);

    SetFrame(fraDateFrom, 1800);
    SetFrame(fraDateTo, 3840);
    for (SSCommand *button : {&SScmdFromDate, &SScmdToDate})
        button->Move(360, 360, 2175, 855);
    for (SSCommand *button : {&SScmdFromTime, &SScmdToTime})
        button->Move(2760, 360, 2175, 855);
    SetValueLabel(lblFromDate, 360);
    SetValueLabel(lblToDate, 360);
    SetValueLabel(lblFromTime, 2760);
    SetValueLabel(lblToTime, 2760);
    connect(&SScmdFromDate, &Control::Click, this, &frmDateRange::SScmdFromDate_Click);
    connect(&SScmdToDate, &Control::Click, this, &frmDateRange::SScmdToDate_Click);
    connect(&SScmdFromTime, &Control::Click, this, &frmDateRange::SScmdFromTime_Click);
    connect(&SScmdToTime, &Control::Click, this, &frmDateRange::SScmdToTime_Click);

    // These keys must equal the OK and Cancel tags, because Form_Load looks up each tagged
    // button's picture by its tag.
    imgListDateRange.Add(QStringLiteral("Ok"), QStringLiteral("dialogs/ok.png"));
    imgListDateRange.Add(QStringLiteral("Cancel"), QStringLiteral("dialogs/cancel.png"));
    SScmdOK.Move(2520, 6000, 1575, 1095);
    SScmdOK.setTag(QStringLiteral("Ok"));
    SScmdCancel.Move(4320, 6000, 1575, 1095);
    SScmdCancel.setTag(QStringLiteral("Cancel"));
    connect(&SScmdOK, &Control::Click, this, &frmDateRange::SScmdOK_Click);
    connect(&SScmdCancel, &Control::Click, this, &frmDateRange::SScmdCancel_Click);
    // Esc and the window manager's close cancel the dialog; while a picker is open they cancel
    // the picker (the dialog's buttons wait disabled).
    setCloseAnswer(&SScmdCancel);

    // The pickers are children of the form, not of the main panel, and stay hidden until a date or
    // time button shows them and raises them with ZOrder(0).
    calDate.Move(480, 720, 7215, 5535);
    calDate.setVisible(false);
    connect(&calDate, &KrovelCalendar::Accept, this, &frmDateRange::calDate_Accept);
    connect(&calDate, &KrovelCalendar::Cancel, this, &frmDateRange::calDate_Cancel);
    tmTime.Move(2040, 2040, 4815, 3015);
    tmTime.setVisible(false);
    connect(&tmTime, &KrovelTime::Accept, this, &frmDateRange::tmTime_Accept);
    connect(&tmTime, &KrovelTime::Cancel, this, &frmDateRange::tmTime_Cancel);
}

void frmDateRange::Form_Load()
{
    try {
        // Both pickers get the same locale, derived from the session language.
        const qint32 lLocaleID = PickerLocaleOf(g_nLanguage);
        calDate.setLocaleID(lLocaleID);
        tmTime.setLocaleID(lLocaleID);

        m_objFormatter = New<Formatter>();

        // Only command buttons with a tag get a picture, so the date and time buttons keep none.
        for (ControlBase *control : Controls()) {
            if (control->Kind() == ControlKind::SSCommand && !control->Tag().isEmpty())
                static_cast<SSCommand *>(control)->setPicture(
                    imgListDateRange.Picture(control->Tag()));
        }
        LoadStrings();
        // Reapplying the stored formats pushes them to the pickers and turns a format never set
        // (0) into 1.
        setDateFormat(m_enDateFormat);
        setTimeFormat(m_enTimeFormat);

        calDate.setVisible(false);
        tmTime.setVisible(false);
        // Custom is the one choice that leaves the labels alone, so values the caller filled
        // before Show survive loading.
        pnlDateRange_Click(Custom);
        SetFontCharset(*this);
    } catch (const ComError &error) {
        Report(error, "Form_Load");
    }
}

void frmDateRange::setDateFormat(qint32 enNewValue)
{
    Load();
    // A caller that never chose a format gets format 1.
    m_enDateFormat = qMax(1, enNewValue);
    // The picker takes a zero-based order, so format 1 becomes order 0.
    calDate.setDateOrder(m_enDateFormat - 1);
}

void frmDateRange::setTimeFormat(qint32 enNewValue)
{
    Load();
    m_enTimeFormat = qMax(1, enNewValue);
    tmTime.setClockFormat(m_enTimeFormat - 1);
}

// A failure here is given a trail and rethrown for Form_Load to report.
void frmDateRange::LoadStrings()
{
    try {
        lblTitle.setCaption(DialogText(492));
        pnlDateRange[Custom].setCaption(DialogText(524));
        pnlDateRange[Today].setCaption(DialogText(576));
        pnlDateRange[All].setCaption(DialogText(72));
        fraDateFrom.setCaption(DialogText(240));
        fraDateTo.setCaption(DialogText(573));
        SScmdFromDate.setCaption(DialogText(158));
        SScmdToDate.setCaption(DialogText(158));
        SScmdFromTime.setCaption(DialogText(566));
        SScmdToTime.setCaption(DialogText(566));
        SScmdOK.setCaption(DialogText(373));
        SScmdCancel.setCaption(DialogText(102));
    } catch (const ComError &error) {
        throw error.withTrail(TypeName, QStringLiteral("LoadStrings"));
    }
}

// Today and All empty all four labels, so coming back to Custom means entering the whole range
// again before OK is accepted.
void frmDateRange::pnlDateRange_Click(qint16 Index)
{
    try {
        for (SSPanel &panel : pnlDateRange)
            panel.ShowChosen(panel.Index() == Index);
        m_nRangeKind = Index;
        if (Index != Custom)
            ClearLabels();
        EnableCustomRange(Index == Custom);
    } catch (const ComError &error) {
        Report(error, "pnlDateRange_Click");
    }
}

void frmDateRange::ClearLabels()
{
    for (Label *label : {&lblFromDate, &lblFromTime, &lblToDate, &lblToTime})
        label->setCaption(QString());
}

void frmDateRange::EnableCustomRange(bool bEnable)
{
    for (Control *control : std::initializer_list<Control *>{
             &fraDateFrom, &fraDateTo, &SScmdFromDate, &SScmdFromTime, &SScmdToDate, &SScmdToTime,
             &lblFromDate, &lblFromTime, &lblToDate, &lblToTime})
        control->setEnabled(bEnable);
}

Label &frmDateRange::DateLabelOf(bool bFrom)
{
    return bFrom ? lblFromDate : lblToDate;
}

Label &frmDateRange::TimeLabelOf(bool bFrom)
{
    return bFrom ? lblFromTime : lblToTime;
}

void frmDateRange::SScmdFromDate_Click()
{
    try {
        DateButtonClicked(lblFromDate, true);
    } catch (const ComError &error) {
        Report(error, "SScmdFromDate_Click");
    }
}

void frmDateRange::SScmdToDate_Click()
{
    try {
        DateButtonClicked(lblToDate, false);
    } catch (const ComError &error) {
        Report(error, "SScmdToDate_Click");
    }
}

// The flag recorded here decides which label calDate_Accept writes, because a single calendar
// serves both ends. An empty label leaves the calendar's start date as it was; a filled one is
// converted from the dialog's format to the calendar's.
void frmDateRange::DateButtonClicked(Label &lblDate, bool bFrom)
{
    try {
        m_bCalendarFrom = bFrom;
        calDate.setVisible(true);
        calDate.ZOrder(0);
        EnableButtons(false);
        if (!lblDate.Caption().isEmpty())
            calDate.setStartDate(
                m_objFormatter->FormatDate(lblDate.Caption(), m_enDateFormat, CalendarDateFormat));
    } catch (const ComError &error) {
        throw error.withTrail(TypeName, QStringLiteral("DateButtonClicked"));
    }
}

// When the matching time is still empty it is filled with the first or last second of the day. A
// date picked alone for both ends therefore covers whole days.
void frmDateRange::calDate_Accept()
{
    try {
        const QString sDate =
            m_objFormatter->FormatDate(calDate.SelectedDate(), m_enDateFormat, m_enDateFormat);
        DateLabelOf(m_bCalendarFrom).setCaption(sDate);
        Label &lblTime = TimeLabelOf(m_bCalendarFrom);
        if (lblTime.Caption().isEmpty()) {
            const QString sTime =
                m_bCalendarFrom ? QStringLiteral("12:00:00 AM") : QStringLiteral("11:59:59 PM");
            lblTime.setCaption(m_objFormatter->FormatTime(sTime, m_enTimeFormat));
        }
        calDate.setVisible(false);
        EnableButtons(true);
    } catch (const ComError &error) {
        Report(error, "calDate_Accept");
    }
}

// Cancelling leaves the labels as they were and only restores the buttons.
void frmDateRange::calDate_Cancel()
{
    calDate.setVisible(false);
    EnableButtons(true);
}

void frmDateRange::SScmdFromTime_Click()
{
    try {
        TimeButtonClicked(lblFromTime, true);
    } catch (const ComError &error) {
        Report(error, "SScmdFromTime_Click");
    }
}

void frmDateRange::SScmdToTime_Click()
{
    try {
        TimeButtonClicked(lblToTime, false);
    } catch (const ComError &error) {
        Report(error, "SScmdToTime_Click");
    }
}

// An empty label opens the picker on the same first or last second of the day that calDate_Accept
// would fill in. A filled label is converted to the picker's own format first.
void frmDateRange::TimeButtonClicked(Label &lblTime, bool bFrom)
{
    try {
        m_bTimeFrom = bFrom;
        if (!lblTime.Caption().isEmpty())
            tmTime.setStartTime(m_objFormatter->FormatTime(lblTime.Caption(), PickerTimeFormat));
        else
            tmTime.setStartTime(bFrom ? QStringLiteral("00:00:00") : QStringLiteral("23:59:59"));
        tmTime.setVisible(true);
        tmTime.ZOrder(0);
        EnableButtons(false);
    } catch (const ComError &error) {
        throw error.withTrail(TypeName, QStringLiteral("TimeButtonClicked"));
    }
}

void frmDateRange::tmTime_Accept()
{
    try {
        TimeLabelOf(m_bTimeFrom)
            .setCaption(m_objFormatter->FormatTime(tmTime.SelectedTime(), m_enTimeFormat));
        tmTime.setVisible(false);
        EnableButtons(true);
    } catch (const ComError &error) {
        Report(error, "tmTime_Accept");
    }
}

void frmDateRange::tmTime_Cancel()
{
    tmTime.setVisible(false);
    EnableButtons(true);
}

// While a picker is open, the panels (found by kind) and OK/Cancel stay disabled, so the range
// kind can't change and the dialog can't close under it.
void frmDateRange::EnableButtons(bool bEnable)
{
    try {
        for (ControlBase *control : Controls()) {
            if (control->Kind() == ControlKind::SSPanel)
                static_cast<SSPanel *>(control)->setEnabled(bEnable);
        }
        SScmdOK.setEnabled(bEnable);
        SScmdCancel.setEnabled(bEnable);
    } catch (const ComError &error) {
        throw error.withTrail(TypeName, QStringLiteral("EnableButtons"));
    }
}

// Each branch leaves the date-times null unless it sets them, so All emits two null values with
// bSelectedAll true. The signal is emitted before Unload, while the dialog still exists.
void frmDateRange::SScmdOK_Click()
{
    try {
        QDateTime dtStart;
        QDateTime dtEnd;
        bool bSelectedAll = false;
        switch (m_nRangeKind) {
        case Custom:
            // A refusal returns without emitting, which keeps the dialog open for correction.
            if (!ValidDataEntry())
                return;
            dtStart = RangeEnd(lblFromDate, lblFromTime);
            dtEnd = RangeEnd(lblToDate, lblToTime);
            break;
        case Today:
            dtStart = QDateTime(QDate::currentDate(), QTime(0, 0, 0));
            dtEnd = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
            break;
        default:
            bSelectedAll = true;
            break;
        }
        emit SelectionCompleted(dtStart, dtEnd, bSelectedAll);
        Unload();
    } catch (const ComError &error) {
        Report(error, "SScmdOK_Click");
    }
}

// Joins the time and date captions into text in InternalDateFormat, then parses it back into a
// QDateTime.
QDateTime frmDateRange::RangeEnd(const Label &lblDate, const Label &lblTime) const
{
    return m_objFormatter->ReadDateTime(m_objFormatter->FormatDateTime(
        lblTime.Caption(), lblDate.Caption(), m_enTimeFormat, m_enDateFormat, InternalDateFormat));
}

// Each missing field adds a line with its quoted name, in RequiredFields order; if only the
// to-time is empty, the message is text 405 plus one line for text 575. The strict comparison lets
// a start equal to the end pass.
bool frmDateRange::ValidDataEntry()
{
    try {
        QString sMessage = DialogText(MissingFieldsText);
        bool bMissing = false;
        for (const MissingField &field : RequiredFields) {
            if ((this->*field.label).Caption().isEmpty()) {
                sMessage += QStringLiteral("\n'") + DialogText(field.lName) + QLatin1Char('\'');
                bMissing = true;
            }
        }
        if (bMissing) {
            ShowMessage(sMessage);
            return false;
        }
        if (RangeEnd(lblFromDate, lblFromTime) > RangeEnd(lblToDate, lblToTime)) {
            ShowMessage(DialogText(StartAfterEndText));
            return false;
        }
        setEnabled(true);
        return true;
    } catch (const ComError &error) {
        throw error.withTrail(TypeName, QStringLiteral("ValidDataEntry"));
    }
}

// The dialog stays disabled until the box is answered; m_frmMsg_ButtonPressed enables it again and
// drops the pointer.
void frmDateRange::ShowMessage(const QString &sMessage)
{
    m_frmMsg = new frmMessage;
    connect(m_frmMsg, &frmMessage::ButtonPressed, this, &frmDateRange::m_frmMsg_ButtonPressed);
    setEnabled(false);
    try {
        m_frmMsg->Display(sMessage, 0, 0, QString(), false, 0, MsgAnswer::OK);
    } catch (const ComError &) {
        // No box came up to answer, so nothing would enable the dialog again.
        m_frmMsg.clear();
        setEnabled(true);
        throw;
    }
}

// Any answer re-enables the dialog; which button was pressed is ignored.
void frmDateRange::m_frmMsg_ButtonPressed(qint32 &nButton)
{
    Q_UNUSED(nButton);
    try {
        setEnabled(true);
        m_frmMsg.clear();
    } catch (const ComError &error) {
        Report(error, "m_frmMsg_ButtonPressed");
    }
}

// Emitted before Unload, as in SScmdOK_Click.
void frmDateRange::SScmdCancel_Click()
{
    try {
        emit SelectionCancelled();
        Unload();
    } catch (const ComError &error) {
        Report(error, "SScmdCancel_Click");
    }
}

// Every handler's report passes the error's source, number and description, ending the trail with
// this type and the handler's name.
void frmDateRange::Report(const ComError &error, const char *sHandler)
{
    ReportError(error.number(),
                ScreenTrail(error.source(), TypeName, QString::fromLatin1(sHandler)),
                error.description());
}
