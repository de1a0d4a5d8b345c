#pragma once

#include "components/AdjustmentLog.h"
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

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>

// The adjustment log: the finished adjustments (calibrations) of a date-and-time range, for all
// tests or one, sorted by any column through the header panels; from here the operator prints
// the list as report 2 and opens the detail sheet of an adjustment. The screen edits nothing.
//
// The procedures are spread over files by job: life cycle and the lists (this class's .cpp),
// the design, and the commands on the list.
class frmAdjustmentLog : public Form
{
    Q_OBJECT

public:
    // The list's columns.
    enum Column : qint16 {
        TestColumn = 0,
        KitLotColumn = 1,
        DateColumn = 2,
        TimeColumn = 3,
        ErrorColumn = 4,
        SlopeColumn = 5,
        InterceptColumn = 6,
        SortDateColumn = 7,
    };

    frmAdjustmentLog();

    // False: the next activation keeps the lists, the test choice, the sort and the selection.
    void setRefreshData(bool bRefreshData) { m_bRefreshData = bRefreshData; }
    // The clock: today's date and now (tests set it).
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

    Label lblTitle;
    Frame fraDateTimeRange;
    SSCommand SScmdDateTime;
    Label lblDateTimeValue;
    Frame FraAssayName;
    ComboBox cboTests;
    ControlArray<SSPanel> SSpnlSortChoice;
    ControlArray<Image> imgSort;
    ListView mlstDisplay;
    SSCommand SScmdUp;
    SSCommand SScmdDown;
    SSCommand SScmdDisplay;
    SSCommand SScmdPrint;
    SSCommand SScmdClose;
    ImageList imglstAdjustment;
    ImageList imgListDummy;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    // frmAdjustmentLog.cpp: life cycle, the two lists, the range.
    void ConnectHandlers();
    void LoadTests();
    void cboTests_Click();
    void LoadAdjustments();
    void SScmdDateTime_Click();
    void m_frmDateRange_SelectionCompleted(const QDateTime &dtStartDateTime,
                                           const QDateTime &dtEndDateTime, bool bSelectedAll);
    void m_frmDateRange_SelectionCancelled();
    void DisplayMessage(const QString &sMessage);
    void ShowRangeText();
    // The adjustments of the range and of the chosen test.
    AdjLogFilter AdjustmentFilter() const;
    QString RangeText() const;

    // AdjustmentLogLayout.cpp
    void LayOutControls();
    void LoadStrings();

    // AdjustmentLogCommands.cpp
    void SSpnlSortChoice_Click(qint16 Index);
    void imgSort_Click(qint16 Index);
    void SortNumericColumn(qint16 Index);
    void SScmdUp_Click();
    void SScmdDown_Click();
    void SScmdPrint_Click();
    void SScmdDisplay_Click();
    void DisplayDetails(qint32 lAdjHistID);
    void SScmdClose_Click();
    void ShowButtonHelp(SSCommand &button);

    // Takes the saved settings; true when they differ from those the screen showed by.
    bool TakeSettings();
    // The same at activation, where a settings record that cannot be read changes nothing.
    bool TakeSavedSettings();

    std::shared_ptr<AdjLogDAWrapper> m_objDAWrapper;
    // The settings the range, the list and the detail sheet are shown by.
    AdjLogConfSettings m_settings;
    QDateTime m_dtStartDateTime;
    QDateTime m_dtEndDateTime;
    // The all range: both ends open.
    bool m_bAllDates = false;
    bool m_bRefreshData = true;
    // The key of the row last asked for in detail: the row chosen again when the log comes back,
    // wherever the list now shows it, and none when the list no longer has it.
    QString m_sSelectedKey;
    QPointer<frmDateRange> m_frmDateRange;
    std::function<QDateTime()> m_now;
};
