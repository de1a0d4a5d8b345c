#pragma once

#include "components/EventChannel.h"
#include "components/WorklistData.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/KrovelCalendar.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/Timer.h"
#include "worklist/DupCupSteps.h"
#include "worklist/EntryFieldRules.h"
#include "worklist/EntryFocus.h"
#include "worklist/FoundRecordRules.h"
#include "worklist/StartedEntry.h"
#include "worklist/WorklistAdjustorPanel.h"
#include "worklist/WorklistControlPanel.h"
#include "worklist/WorklistEntryHandOff.h"
#include "worklist/WorklistPatientPanel.h"
#include "worklist/WorklistVerifierPanel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class CollabSettings;
class Formatter;
class LISLink;
class QCDETestsCollab;
class QCDETestsControlsCollab;
class WorklistCollab;
struct WorklistKindInfo;
class frmMessage;
class frmSearch;

// The worklist entry screen: the operator enters, browses, edits and deletes worklist entries
// of the four kinds (patient, control, adjustor, verifier), one panel per kind, resolves sample
// cups already in use and searches the worklist. The record objects belong to this screen; the
// worklist display works on the very same ones, through WorklistEntryHandOff.
//
// The screen's procedures are spread over files by job: life cycle and kinds (this class's
// .cpp), messages, navigation and display, panel options and lists, field rules, duplicate
// cups, save and delete, search and found records, captions and help, the LIS channel. Each
// kind's boxes are shown, written and opened by that kind's panel object (Worklist*Panel); the
// last look at a cup is kept in one DupCupSteps::Look.
class frmWorklistEntry : public Form, public ISubscriber, public WorklistEntryHandOff
{
    Q_OBJECT

public:
    frmWorklistEntry();
    ~frmWorklistEntry() override;

    // The record objects, shared with the worklist display (see Records()).
    std::shared_ptr<PatWLCollab> m_objPatWLCollab;
    std::shared_ptr<VerWLCollab> m_objVerWLCollab;
    std::shared_ptr<AdjWLCollab> m_objAdjWLCollab;
    std::shared_ptr<CtlWLCollab> m_objCtlWLCollab;
    std::shared_ptr<AdjData> m_objAdjData;
    std::shared_ptr<CtlData> m_objCtlData;
    // The orders the LIS host holds for an accession; the worklist display shows them too.
    std::shared_ptr<LISTests> m_objLISTests;
    // Set just before a kind button is pressed for the worklist display (ShowForEdit): the switch
    // then shows the entry the display made current.
    bool bFromWLDisplay = false;
    // True after a refused check or a message that nothing was found.
    bool bErrorFlag = false;

    // Re-reads the four record objects (this also lifts a search restriction).
    void Refresh_Worklist();
    WorklistCollab &KindCollab(qint32 lKind) const override;
    WorklistEntryRecords Records() const override;
    void ShowForEdit(qint32 lKind) override;
    void ShowForNewEntry() override;
    void ShowAfterDisplay() override;
    void SetupPatientLabels();
    // Keeps the LIS data channel and listens to its events 5, 6 and 7 (none: no LIS).
    void SetupSubscriber(std::shared_ptr<EventChannel> objEC);
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    Label lblWorklist;
    Frame fraContainer;
    Frame fraEntryOptions;
    CheckBox chkAutoIncrement;
    CheckBox chkSkipName;
    CheckBox chkSkipDemographics;
    Frame fraEntryType;
    ControlArray<SSCommand> SScmdChoice;
    ControlArray<Frame> fraWorklist;

    Label lblPatientMain;
    Label lblPatientSample;
    TextBox txtPatientCupNum;
    CheckBox chkPatientDilution;
    TextBox txtPatientDilution;
    Label lblPatientAccession;
    TextBox txtPatientAccession;
    Label lblPatientLast;
    TextBox txtPatientLast;
    Label lblPatientFirst;
    TextBox txtPatientFirst;
    Label lblPatientID;
    TextBox txtPatientID;
    Label lblPatientSex;
    TextBox txtPatientSex;
    Label lblPatientBirth;
    TextBox txtPatientBirth;
    Label lblPatientDoctor;
    TextBox txtPatientPhysician;
    Label lblPatientComments;
    TextBox txtPatientComments;

    Label lblControlMain;
    Label lblControlSample;
    TextBox txtControlCupNum;
    CheckBox chkControlDilution;
    TextBox txtControlDilution;
    Label lblControlName;
    ComboBox cmbControlName;
    Label lblControlLot;
    ComboBox cmbControlLot;
    Label lblControlLevel;
    ComboBox cmbControlLevel;

    Label lblAdjustorMain;
    Label lblAdjustorSample;
    TextBox txtAdjustorCupNum;
    Label lblAdjustorTest;
    ComboBox cmbAdjustorTest;
    Label lblAdjustorKit;
    ComboBox cmbAdjustorKitLot;
    Label lblAdjustorLot;
    Label lblAdjustorLotValue;
    Label lblAdjustorLevel;
    ComboBox cmbAdjustorLevel;

    Label lblVerifierMain;
    Label lblVerifierSampleCup;
    TextBox txtVerifierCupNum;
    CheckBox chkVerifierDilution;
    TextBox txtVerifierDilution;
    Label lblVerifierAccession;
    TextBox txtVerifierAccession;
    Label lblVerifierLot;
    TextBox txtVerifierLot;
    Label lblVerifierLevel;
    TextBox txtVerifierLevel;
    Label lblVerifierLowRange;
    TextBox txtVerifierLowRange;
    Label lblVerifierHighRange;
    TextBox txtVerifierHighRange;

    SSCommand SScmdSearch;
    SSCommand SScmdPrevious;
    SSCommand SScmdNext;
    SSCommand SSCmdAdd;
    SSCommand SScmdSave;
    SSCommand SScmdDelete;
    SSCommand SScmdWorklistDisplay;
    SSCommand SScmdClose;

    SSPanel SSpnlPendingLISTests;
    SSPanel SSpnlLISWait;
    KrovelCalendar KrovelCalendar1;
    SSPanel SSpnlDupSampleCupRecs;
    ControlArray<Label> lblDSCRPnlLabels;
    ControlArray<Label> lblDSCRHeaderLabels;
    ListView lstvDupSampleCupRecs;
    SSCommand SScmdDSCROK;
    SSPanel SSpnlFoundRes;
    ControlArray<Label> lblFoundResPnlLabels;
    ControlArray<Label> lblFoundResHeaderLabels;
    ListView lstvFoundResults;
    SSCommand SScmdFoundResOK;
    SSCommand SScmdFoundResCancel;
    ImageList imgListWorklist;
    Timer tmrLISTO;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    // frmWorklistEntry.cpp / WorklistEntryLayout.cpp: life cycle and kinds.
    void LayOutControls();
    void ConnectHandlers();
    void OpenRecordObjects();
    void ApplyEntryDefaults();
    void SScmdChoice_Click(qint16 Index);
    void ShowKindPanel(qint16 Index);
    void SScmdClose_Click();
    void SScmdWorklistDisplay_Click();
    WorklistCollab *CurrentCollab() const;

    // WorklistEntryMessages.cpp: messages and answers, the birth-date picker.
    void DisplayMessageForm(const QString &sMessage);
    void m_frmMsgForm_ButtonPressed(qint32 &lResponse);
    void KrovelCalendar1_Accept();
    void KrovelCalendar1_Cancel();
    void FocusPhysicianAfterPicker();

    // WorklistEntryNavigation.cpp: browsing, showing and emptying the panel, focus.
    void SScmdPrevious_Click();
    void SScmdNext_Click();
    void Browse(bool bForward);
    // One step of Previous or Next: from the current entry, or from the start.
    void Step(WorklistCollab &objRecords, bool bFromCurrent, bool bForward);
    // Previous and Next in a kind without entries: its message, nothing else changes.
    void NoEntriesToBrowse(const WorklistKindInfo &kind);
    void SSCmdAdd_Click();
    void Display_Record();
    void DisplayControl();
    void DisplayAdjustor();
    void Clear_Info();
    void ProposeCupNumber(TextBox &txtCupNum);
    static void SelectWholeText(TextBox &txtBox);
    bool No_Records();
    void GoToComboText(ComboBox &cmb, const QString &sText);
    void SetSCNFocus();
    void SetMDFFocus();
    void SetQueryFocus();
    void LocateDisplayedRecord();
    void ClearPendingLISTests();
    TextBox *KindCupBox(qint32 lKind);
    // The dilution box of a kind; adjustors have none.
    TextBox *KindDilutionBox(qint32 lKind);
    // Moves the focus to the box named (of the kind shown, where the name stands for one per
    // kind).
    void FocusBox(EntryFocus::Box box);

    // WorklistEntryPanels.cpp: dilution and skip options, birth-date picker, chained lists.
    void DilutionClicked(CheckBox &chkDilution, TextBox &txtDilution, const char *sProcedure);
    void chkSkipName_Click();
    void chkSkipDemographics_Click();
    void txtPatientBirth_Click();
    void cmbAdjustorTest_DropDown();
    void cmbAdjustorKitLot_DropDown();
    void cmbAdjustorKitLot_Click();
    void cmbAdjustorLevel_DropDown();
    void cmbControlName_DropDown();
    void cmbControlLot_DropDown();
    void cmbControlLevel_DropDown();

    // WorklistEntryValidation.cpp: key filters, leave checks, the check before a save.
    void ConnectFieldRules();
    void EntryBox_KeyPress(TextBox &txtBox, quint16 nClasses, qint16 &KeyAscii);
    void CupBox_Validate(TextBox &txtCupNum);
    bool Validate();

    // WorklistEntryDuplicates.cpp: entries already on a cup.
    void DisplayDSCR_I(const QString &sCupText);
    bool DisplayDSCR_II(const QString &sCupText);
    void CollectDSCR(qint32 lKind, qint16 nCup);
    void ShowDSCRPanel(const std::array<qint32, 4> &lineTexts, bool bPatientsOnly);
    void SetupDSCRLV();
    void ScrollSelectLV(ListView &lstv);
    void SScmdDSCROK_Click();
    void DSCROK_ScenarioI();
    void DSCROK_ScenarioII();

    // WorklistEntrySave.cpp: save, add and delete.
    void SScmdSave_Click();
    void SaveShownEntry();
    void SaveNewEntry();
    void SScmdDelete_Click();
    void Save_Record();
    // The value a verifier range box saves: 0 when empty or not a number.
    double VerifierRangeValue(const TextBox &txtRange);
    void Add_Record();
    void Delete_Record();
    bool GetLatestStatus(qint32 lKey, qint32 &lStatus);
    bool EditNowOK(qint32 lKey);
    StartedEntry::DeleteNow DeleteNowOK();
    void RefuseEdit();
    void RefuseDelete(StartedEntry::DeleteNow now);

    // WorklistEntrySearch.cpp: the search dialog and its answer.
    void SScmdSearch_Click();
    frmSearch &SearchDialog();
    void m_frmSearchCriteriaDialog_SearchCriteria(bool bCancel, const QString &sField1,
                                                  const QString &sField2, const QString &sField3,
                                                  const QString &sField4);
    bool SearchKind(const QString &sField1, const QString &sField2, const QString &sField3,
                    const QString &sField4);

    // WorklistEntryFoundRecords.cpp: the found-records panel.
    void DisplayFoundRes();
    void SetupFoundResLV();
    bool ListFoundEntries();
    qint32 FilterControl1(qint32 lControlsID, const QString &sName, const QString &sLot,
                          QString &sControlName, QString &sControlLot);
    qint32 FilterControl2(qint32 lControlsID, const QString &sTest);
    qint32 FilterAdjustor(qint32 lAdjustorsID, const QString &sTest, qint16 nLot,
                          QString &sTestName, qint16 &nAdjustorLot);
    void AddFoundRow(qint16 nCup, const QString &s1, const QString &s2, const QString &s3,
                     qint32 lKey);
    // Ends a search on an empty panel over the whole worklist with the message of `lState`;
    // without one, with the message that nothing matched, or that the kind has no entries.
    void EndSearchWithMessage(std::optional<qint32> lState = std::nullopt);
    void GoToFoundRecord(qint32 lKey);
    void SScmdFoundResOK_Click();
    void SScmdFoundResCancel_Click();

    // WorklistEntryCaptions.cpp: captions, patient labels, help, format wrappers.
    void LoadCaptions();
    QString FormatDate(const QVariant &vValue, qint32 lFromFormat, qint32 lToFormat) const;
    // A stored birth date in the display format; "" for none.
    QString BirthDateText(const QDate &dtBirth) const;
    QString FormatNumber(const QString &sNumber, qint32 lFromFormat, qint32 lToFormat) const;
    void EnablePatientFields(bool bEnable);
    void HandHelpToToolbar(qint32 lHelpContext) const;
    void ShowControlHelp(Control &control, qint32 lHelpContext);
    void ConnectRightClickHelp();

    // WorklistEntryLISLookUp.cpp: the orders pending for an accession, the host query.
    void txtPatientAccession_Validate();
    void PendingLISTests(const QString &sAccession, qint32 lKind);
    QStringList GetLISTests(const QString &sAccession, qint32 lKind);
    QStringList LISOrdersUnreadable();
    void ShowPendingTests(const QStringList &tests);
    void AskHost(const QString &sAccession);
    void EndHostQueryWait();
    void tmrLISTO_Timer();

    // WorklistEntryLISEvents.cpp: answers of the LIS host on the LIS data channel.
    void HostOrderAnswered(const QString &sAccession);
    void UnsubscribeLISEvents();

    // Each kind's boxes: what they show of an entry, write into it and leave open.
    WorklistPatientPanel m_patientPanel{{{txtPatientCupNum, chkPatientDilution, txtPatientDilution},
                                         txtPatientAccession,
                                         txtPatientLast,
                                         txtPatientFirst,
                                         txtPatientID,
                                         txtPatientSex,
                                         txtPatientBirth,
                                         txtPatientPhysician,
                                         txtPatientComments,
                                         chkSkipName,
                                         chkSkipDemographics}};
    WorklistControlPanel m_controlPanel{{{txtControlCupNum, chkControlDilution, txtControlDilution},
                                         cmbControlName,
                                         cmbControlLot,
                                         cmbControlLevel}};
    WorklistAdjustorPanel m_adjustorPanel{{txtAdjustorCupNum, cmbAdjustorTest, cmbAdjustorKitLot,
                                           lblAdjustorLotValue, cmbAdjustorLevel}};
    WorklistVerifierPanel m_verifierPanel{
        {{txtVerifierCupNum, chkVerifierDilution, txtVerifierDilution},
         txtVerifierAccession,
         txtVerifierLot,
         txtVerifierLevel,
         txtVerifierLowRange,
         txtVerifierHighRange}};

    std::shared_ptr<CollabSettings> m_objCollabSettings;
    std::shared_ptr<QCDETestsControlsCollab> m_objTestsControls;
    std::shared_ptr<QCDETestsCollab> m_objTests;
    std::shared_ptr<Formatter> m_objFormatter;
    std::shared_ptr<LISLink> m_objLISLink;
    std::shared_ptr<EventChannel> m_objLISChannel;
    qint32 m_lCookie5 = 0;
    qint32 m_lCookie6 = 0;
    qint32 m_lCookie7 = 0;
    // The accession asked of the host while its answer is awaited.
    std::optional<QString> m_sQueriedAccession;
    QPointer<frmMessage> m_frmMsgForm;
    QPointer<frmSearch> m_frmSearchCriteriaDialog;

    qint32 m_lEntryType = 0;
    qint32 m_lMsgState = -1;
    bool m_bRecordDisplayed = false;
    qint16 m_nLastAddedCup = 0;
    qint32 m_lDisplayedKey = 0;
    qint32 m_lDateFormat = 1;
    qint32 m_lNumberFormat = 1;
    qint16 m_nLISMode = 0;
    bool m_bActivatedOnce = false;
    bool m_bSwitchingKind = false;

    qint32 m_lKeyBeforeSearch = 0;
    FoundListCriteria m_foundCriteria;

    DupCupSteps::Look m_dupCupLook;
};
