#pragma once

#include "dialogs/frmDateRange.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "qc/QCLogRange.h"

#include <QDate>
#include <QPointer>
#include <functional>
#include <memory>

class CollabSettings;
class QCLogDAWrapper;
class QCLogRun;
class QCLogTest;
struct QCLogSelection;

// The log of completed automated QC runs: one row per run completed inside a time range (today
// at first), of all tests or of one, with the test, the completion time and the status. The
// operator sorts by a header panel, steps the selection, picks another range, narrows the list
// to a test and prints the selected run (report 14). The screen only reads.
//
// Its procedures are spread over files by job: life cycle, range and commands (this class's
// .cpp), the design, and the lists with their sorting and stepping.
class frmQCLog : public Form
{
    Q_OBJECT

public:
    // The run list's columns; the last, hidden, holds the completion time as sortable text.
    enum Column : qint16 {
        TestColumn = 0,
        TimeColumn = 1,
        StatusColumn = 2,
        SORT_DATE_TIME = 3,
    };

    frmQCLog();

    // The day the default range covers; the platform's clock unless a test sets another.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    Label lblTitle;
    Frame fraDateTimeRange;
    SSCommand SScmdDateTime;
    Label lblDateTimeValue;
    Frame fraTests;
    ComboBox cboTests;
    ControlArray<SSPanel> SSpnlSortChoice;
    ControlArray<Image> imgSort;
    ListView mlstDisplay;
    SSCommand SScmdUp;
    SSCommand SScmdDown;
    SSCommand SScmdPrint;
    SSCommand SScmdClose;
    ImageList imglstQCLog;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    // frmQCLog.cpp: life cycle, range and commands.
    void ConnectHandlers();
    void LoadStrings();
    void ShowRangeText();
    void SScmdDateTime_Click();
    void SScmdDateTime_MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    void m_frmDateRange_SelectionCompleted(QDateTime &dtStartDateTime, QDateTime &dtEndDateTime,
                                           bool &bSelectedAll);
    void m_frmDateRange_SelectionCancelled();
    void SScmdPrint_Click();
    void SScmdClose_Click();
    void DisplayMessage(const QString &sText);
    QCLogSelection RangeSelection() const;

    // QCLogLayout.cpp: the design.
    void LayOutControls();

    // QCLogList.cpp: the test list, the run list, sorting and stepping.
    void LoadTests();
    void cboTests_Click();
    void LoadQCRuns();
    QString GetStatusString(qint32 lStatus) const;
    void SSpnlSortChoice_Click(qint16 Index);
    void imgSort_Click(qint16 Index);
    void SScmdUp_Click();
    void SScmdDown_Click();

    std::shared_ptr<QCLogDAWrapper> m_objQCLogDAWrapper;
    std::shared_ptr<QCLogRun> m_objQCRun;
    std::shared_ptr<QCLogTest> m_objQCTest;
    std::shared_ptr<CollabSettings> m_objCollabSettings;
    QCLogRange m_range;
    // The display formats the range and the run list show by, read at each re-reading.
    qint32 m_lDateFormat = 1;
    qint32 m_lTimeFormat = 1;
    bool m_bRequeryOnActivate = false;
    QPointer<frmDateRange> m_frmDateRange;
    std::function<QDate()> m_today;
};
