#pragma once

#include "components/LISScreenData.h"
#include "dialogs/frmDateRange.h"
#include "dialogs/frmMessage.h"
#include "lis/LISListRows.h"
#include "lis/LISScreenASTMEvents.h"
#include "lis/LISScreenAutoSend.h"
#include "lis/LISScreenOrderMatch.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"

#include <QDateTime>
#include <QPointer>
#include <memory>

class EventChannel;
class Formatter;

// The LIS screen: the host's orders that wait for the instrument and the results not yet
// cleared from the LIS list. The operator tags results and sends, re-sends or clears them,
// pauses the link, narrows the list to a date range and prints it. The screen owns the LIS
// components of the session (automatic sending, order matching, the link's events) from the
// session start to its unload, whether or not it is ever shown.
//
// The procedures are spread over files by job: the wiring of the components (this class's
// .cpp), the design, the list and its tags, and the commands.
class frmLIS : public Form
{
    Q_OBJECT

public:
    enum Column : qint16 {
        CupColumn = 0,
        DilutionColumn = 1,
        AccessionColumn = 2,
        NameColumn = 3,
        TestColumn = 4,
        ResultColumn = 5,
        StatusColumn = 6,
        FlagsColumn = 7,
        OrderRecdColumn = 8,
        KeyColumn = 9,
    };

    frmLIS();
    ~frmLIS() override;

    // The session start hands over the result channel (7) and the LIS data channel (5).
    void SetupSubscribers(std::shared_ptr<EventChannel> &objResultDataChannel,
                          std::shared_ptr<EventChannel> &objLISDataChannel);
    // True: the link sends; False: paused.
    bool LISActive() const;
    void setLISActive(bool bLISActive);

    // Set by the toolbar before it shows the screen: the next activation reloads the list.
    bool bRefreshList = false;

    Label lblTitle;
    Frame fraDateTimeRange;
    SSCommand SScmdDateTime;
    Label lblDateTime;
    Frame fraLegend;
    Label lblNotTaggedColor;
    Label lblTaggedColor;
    Label lblSentColor;
    Label lblInvalidColor;
    Label lblNotTaggedLabel;
    Label lblTaggedLabel;
    Label lblSentLabel;
    Label lblInvalidLabel;
    Frame fraSort;
    ControlArray<SSPanel> SSpnlSortChoice;
    Label lblSampleCup;
    Label lblDilution;
    Label lblAccession;
    Label lblName;
    Label lblTest;
    Label lblResult;
    Label lblStatus;
    Label lblFlag;
    ListView ListViewLISRecords;
    SSCommand SScmdUp;
    SSCommand SScmdDown;
    SSCommand SScmdTagAll;
    SSCommand SScmdSend;
    SSCommand SScmdReSend;
    SSCommand SScmdShowHideSent;
    SSCommand SScmdClear;
    SSCommand SScmdPrint;
    SSCommand SScmdActivePaused;
    SSCommand SScmdClose;
    SSPanel SSpnlLoadingData;
    ImageList imglstLIS;
    ImageList imgListDummy;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    // frmLIS.cpp: the LIS objects and components, their events, the shared helpers.
    void ConnectHandlers();
    void CreateLISObjects();
    void InitLISObjects();
    void ShutdownSubscribers();
    void DestroyLISObjects();
    void ProvideLISActivity();
    void m_objLISScreenOrderMatch_ErrorEvent(qint32 lErrNo, const QString &sErrSrc,
                                             const QString &sAddlString);
    void m_objLISScreenAutoSend_ErrorEvent(qint32 lErrNo, const QString &sErrSrc,
                                           const QString &sAddlString);
    void m_objLISScreenASTMEvents_ErrorEvent(qint32 lErrNo, const QString &sErrSrc,
                                             const QString &sAddlString);
    void m_objLISScreenASTMEvents_DataReceive(qint32 lEventID);
    void m_frmMessageBoxLISRx_ButtonPressed(qint32 lResponse);
    void ShowLoadingData(bool bShow, const QString &sCaption);
    QString FormatDateTime(const QDateTime &dtValue) const;
    QString RangeText(const QDateTime &dtStart, const QDateTime &dtEnd) const;
    // The objects made at set-up; raises when the session start made none.
    LISSendCollab &SendCollab() const;
    LISScreenDAWrapper &Wrapper() const;

    // LISLayout.cpp
    void LayOutControls();
    void InitializeCaptions();

    // LISList.cpp: loading the list and tagging.
    void LoadListView(const QDateTime &dtStart, const QDateTime &dtEnd);
    // True when its query found rows, listed or not: the first reads the orders, the second
    // hands them and the results to the list.
    bool LoadOrderedRecords(QList<LISListRows::Order> &orders);
    bool LoadResultRecords(QList<LISListRows::Order> orders);
    void ListViewLISRecords_Click(ListItem *Item);
    void SScmdTagAll_Click();
    // Shows "Untag all" on the button when `bUntag`, "Tag all" otherwise, and keeps which.
    void OfferUntagAll(bool bUntag);
    void TagAllRecords();
    void UntagAllRecords();
    // Tags or untags every row that has a key, in the list and in the store.
    void TagEveryRecord(bool bTag);
    void WriteTag(ListItem &row, bool bTag);
    QList<qint32> GetTaggedKeys();
    // The result types the settings list.
    QList<qint32> ListedTypes() const;

    // LISCommands.cpp
    void SScmdSend_Click();
    void SScmdReSend_Click();
    // Send and re-send: refused while paused or busy, else the count the collaborator took.
    void HandTagged(const char *sProcedure, qint32 lSentText,
                    qint16 (LISSendCollab::*hand)(const QList<qint32> &));
    void SScmdClear_Click();
    void m_frmMessageBox_ButtonPressed(qint32 lResponse);
    void DisplayMessage(const QString &sMessage, qint32 nButtons, qint32 nIcon,
                        qint32 nDefault_Response = MsgAnswer::OK);
    void SScmdPrint_Click();
    void SScmdDateTime_Click();
    void m_frmDR_SelectionCompleted(const QDateTime &dtStartDateTime,
                                    const QDateTime &dtEndDateTime, bool bSelectedAll);
    void m_frmDR_SelectionCancelled();
    void SScmdShowHideSent_Click();
    void SScmdShowHideSentInit();
    void ShowHideSentLook(bool bHideSent);
    void SScmdActivePaused_Click();
    void SScmdActivePausedInit();
    void ActivePausedLook(bool bActive);
    void SSpnlSortChoice_Click(qint16 Index);
    void SScmdUp_Click();
    void SScmdDown_Click();
    void SScmdClose_Click();

    std::shared_ptr<EventChannel> m_objResultDataChannel;
    std::shared_ptr<EventChannel> m_objLISDataChannel;
    std::shared_ptr<LISSendCollab> m_objLISSendCollab;
    std::shared_ptr<LISScreenDAWrapper> m_objLISScreenDAWrapper;
    std::shared_ptr<LISScreenControlSample> m_objLISScreenControlSample;
    std::shared_ptr<LISScreenPatientSample> m_objLISScreenPatientSample;
    std::shared_ptr<LISScreenResult> m_objLISScreenResult;
    std::shared_ptr<LISScreenSettings> m_objLISScreenSettings;
    std::shared_ptr<LISScreenTest> m_objLISScreenTest;
    std::shared_ptr<LISScreenLISTest> m_objLISScreenLISTest;
    std::shared_ptr<Formatter> m_objFormatter;
    qint32 m_lDateFormat = 1;
    qint32 m_lTimeFormat = 1;
    LISScreenAutoSend m_objLISScreenAutoSend;
    LISScreenOrderMatch m_objLISScreenOrderMatch;
    LISScreenASTMEvents m_objLISScreenASTMEvents;
    QList<qint32> m_lResultCookies;
    QList<qint32> m_lLISCookies;
    QPointer<frmMessage> m_frmMessageBoxLISRx;
    QPointer<frmMessage> m_frmMessageBox;
    QPointer<frmDateRange> m_frmDR;
    bool m_bDialogOpen = false;
    bool m_bListEmpty = true;
    // The tag-all button offers to untag every row.
    bool m_bUntagAllOffered = false;
    QDateTime m_dtStartDateTime;
    QDateTime m_dtEndDateTime;
    // The rows the list was last handed.
    std::shared_ptr<LISListRows> m_listRows;
};
