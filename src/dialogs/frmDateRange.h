#pragma once

#include "dialogs/frmMessage.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/KrovelCalendar.h"
#include "platform/controls/KrovelTime.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <memory>

class ComError;
class Formatter;

// The date-and-time range dialog: a custom range picked with the calendar and the time picker,
// today, or everything. Make a new one per use, set DateFormat and TimeFormat (codes of the
// formatter; below 1 counts as 1), optionally fill the four labels with the current range in
// those formats, and Show it modeless. OK raises SelectionCompleted: the custom range as
// entered (after refusing empty fields and a start after the end), today 00:00:00 to 23:59:59,
// or two null date-times with bSelectedAll true for everything; Cancel raises
// SelectionCancelled. The dialog unloads itself after either; it reports its own failures
// through ReportError and then raises nothing.
class frmDateRange : public Form
{
    Q_OBJECT

public:
    frmDateRange();

    // Writing either property loads the dialog first.
    qint32 DateFormat() const { return m_enDateFormat; }
    void setDateFormat(qint32 enNewValue);
    qint32 TimeFormat() const { return m_enTimeFormat; }
    void setTimeFormat(qint32 enNewValue);

    SSPanel SSpnlMain;
    Label lblTitle;
    ControlArray<SSPanel> pnlDateRange;
    Frame fraDateFrom;
    SSCommand SScmdFromDate;
    SSCommand SScmdFromTime;
    Label lblFromDate;
    Label lblFromTime;
    Frame fraDateTo;
    SSCommand SScmdToDate;
    SSCommand SScmdToTime;
    Label lblToDate;
    Label lblToTime;
    SSCommand SScmdOK;
    SSCommand SScmdCancel;
    ImageList imgListDateRange;
    KrovelCalendar calDate;
    KrovelTime tmTime;

signals:
    void SelectionCompleted(QDateTime &dtStartDateTime, QDateTime &dtEndDateTime,
                            bool &bSelectedAll);
    void SelectionCancelled();

protected:
    void Form_Load() override;

private:
    enum RangeKind : qint16 { Custom = 0, Today = 1, All = 2 };

    void LoadStrings();
    void ClearLabels();
    void EnableCustomRange(bool bEnable);
    void DateButtonClicked(Label &lblDate, bool bFrom);
    void TimeButtonClicked(Label &lblTime, bool bFrom);
    void EnableButtons(bool bEnable);
    bool ValidDataEntry();
    QDateTime RangeEnd(const Label &lblDate, const Label &lblTime) const;
    void ShowMessage(const QString &sMessage);
    Label &DateLabelOf(bool bFrom);
    Label &TimeLabelOf(bool bFrom);

    void pnlDateRange_Click(qint16 Index);
    void SScmdFromDate_Click();
    void SScmdToDate_Click();
    void SScmdFromTime_Click();
    void SScmdToTime_Click();
    void calDate_Accept();
    void calDate_Cancel();
    void tmTime_Accept();
    void tmTime_Cancel();
    void SScmdOK_Click();
    void SScmdCancel_Click();
    void m_frmMsg_ButtonPressed(qint32 &nButton);

    // Ends an event handler's trail and reports the error.
    static void Report(const ComError &error, const char *sHandler);

    qint32 m_enDateFormat = 0;
    qint32 m_enTimeFormat = 0;
    qint16 m_nRangeKind = Custom;
    bool m_bCalendarFrom = true;
    bool m_bTimeFrom = true;
    std::shared_ptr<Formatter> m_objFormatter;
    QPointer<frmMessage> m_frmMsg;
};
