#pragma once

#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/KrovelCalendar.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/TextBox.h"
#include "qc/ControlAction.h"
#include "qc/ShownTargets.h"
#include "rules/ReportingUnit.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class CollabSettings;
class Formatter;
class QCDECollabFactory;
class QCDEControlNamesCollab;
class QCDEControlsCollab;
class QCDELevelsCollab;
class QCDELimitsCollab;
class QCDERulesCollab;
class QCDETestLevelsCollab;
class QCDETestsCollab;
class QCDETestsControlsCollab;
class frmMessage;

// The editor of the QC material definitions: control lots (name, source, lot number,
// expiration), the tests each lot serves and, per test, up to four levels with target mean, SD,
// SD multiplier and limits; a second tab holds each test's automated-QC rule scheme and controls
// per run. Inside a session it sits below the toolbar and stays loaded; opened from the start-up
// screen it fills the screen and Close unloads it.
//
// The procedures are spread over files by job: life cycle and errors (this class's .cpp), the
// design, the name → lot → test → level cascade, commands and the question dispatcher, input
// fields and pickers, saving, the edit/add/delete actions, captions and formats, the rules tab.
//
// A save or a delete is one transaction, begun and ended inside the handler that writes: the
// rows an operator is still editing wait in the record objects, not in an open transaction.
// The action under way and what it changed are one ControlAction, which the cascade, the save
// plan and the commands read.
class frmControlEntry final : public Form
{
    Q_OBJECT

public:
    frmControlEntry();
    ~frmControlEntry() override;

    bool m_bFromStartupScreen = false;
    bool m_bPreventControlDataRefresh = false;

    // The screen's error sink: reports inside a session; without one it logs, shows a critical
    // box for 5 s and unloads the screen. A write under way has rolled back before it is called.
    void ErrorChannel(qint32 lNumber, const QString &sSource, const QString &sAddition);

    Frame fraMain;
    Label lblTitle;
    SSTab SStabControlEntry;
    // Tab 0.
    Frame fraControlIdentification;
    ControlArray<Frame> fraControlEdit;
    ComboBox cboControlName;
    TextBox txtIDName;
    TextBox txtIDSource;
    ComboBox cboControlLot;
    TextBox txtIDLot;
    TextBox txtIDExpiration;
    ComboBox cboControlTest;
    TextBox txtIDTest;
    ListBox lstLevel;
    ListBox lstEditLevel;
    Label lblIDName;
    Label lblIDSource;
    Label lblIDLot;
    Label lblIDExpiration;
    Label lblIDTest;
    Label lblIDLevel;
    ControlArray<SSPanel> SSpnlAction;
    Frame fraLevelData;
    Frame fraTargetValues;
    Frame fraEditTargetValues;
    Label lblReportingUnits;
    Label lblUnitsValue;
    Label lblMean;
    TextBox txtMean;
    Label lblSD;
    TextBox txtSD;
    Label lblSDMultiplier;
    TextBox txtSDMultiplier;
    Label lblLowLimit;
    TextBox txtLowLimit;
    Label lblHighLimit;
    TextBox txtHighLimit;
    SSCommand SScmdCalculateLimits;
    CheckBox chkQC;
    SSPanel SSpnlControlLevel;
    Label lblAddControlLevel;
    ControlArray<SSPanel> SSpnlControlLevels;
    SSCommand SScmdCancelControlLevel;
    // Tab 1.
    Frame fraQCRule;
    Label lblTestName;
    ComboBox cboTestNames;
    Frame fraRuleSelection;
    ControlArray<OptionButton> optRule;
    Label lblNumControl;
    ComboBox cboNumControls;
    SSCommand SScmdRuleCancel;
    SSCommand SSCmdRuleSave;
    // On the form.
    SSCommand SScmdDeleteCancel;
    SSCommand SScmdSave;
    SSCommand SScmdClose;
    KrovelCalendar KrovelCalendar1;
    SSPanel SSpnlControlTest;
    Label lblAddControlTest;
    ControlArray<SSPanel> SSpnlControlTests;
    SSCommand SScmdCancelControlTest;
    ImageList imglstControlEntry;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(qint16 &Cancel) override;

private:
    // Life cycle (frmControlEntry.cpp).
    void ConnectHandlers();
    void CreateQCDECollabObjects();
    // The display formats saved now, taken at load and at each showing's refresh.
    void TakeDisplayFormats();
    void DestroyQCDECollabObjects();
    void LoadControlNames();

    // Design (ControlEntryLayout.cpp).
    void LayOutControls();
    void PlaceOnScreen();

    // The cascade (ControlEntryCascade.cpp).
    void cboControlName_Click();
    void cboControlLot_Click();
    void cboControlTest_Click();
    void lstLevel_Click();
    void LoadControlInfo();
    void LoadLevelList();
    void LoadLevelData();
    void ClearLevelData();
    void ClearControlInfo();
    void ClearTestInfo();
    void ClearSelectionLists();
    qint32 ChosenLotID() const;
    qint32 ChosenLinkID() const;

    // Commands and the question dispatcher (ControlEntryCommands.cpp).
    void SScmdCalculateLimits_Click();
    void SScmdCancelControlLevel_Click();
    void SScmdCancelControlTest_Click();
    void CancelFromPicker(SSPanel &picker);
    void SScmdClose_Click();
    void CloseScreen();
    void m_frmMessage_ButtonPressed(qint32 &nButton);
    void SScmdDeleteCancel_Click();
    void CancelAction();
    void KrovelCalendar1_Accept();
    void KrovelCalendar1_Cancel();
    void SScmdSave_Click();
    void SSpnlControlLevels_Click(qint16 Index);
    void SSpnlControlTests_Click(qint16 Index);
    void SStabControlEntry_Click(qint16 PreviousTab);
    void DisplayWarning(const QString &sMessage);
    void EnableCalendarNeighbours(bool bEnable);

    // Input fields and pickers (ControlEntryFields.cpp).
    bool Validate();
    void OpenCalendar();
    void EnteredBox(TextBox &box, bool &bFlag);
    void LevelDataKeyPress(TextBox &box, qint16 &KeyAscii);
    void DisplayTestPanel();
    void LevelSelectSetup();
    // The test, level and date pickers belong to the action that opened them: its end ends them.
    void EndPickers();
    void DeleteControl();

    // Saving (ControlEntrySave.cpp).
    void SaveControl();
    void SaveControlData();
    void SaveTestsControls();
    void SaveLevelData();
    double EnteredValue(const TextBox &box, bool bConvertUnit);
    void ResetActionPanels();
    void SetIdentificationEditable(bool bEnable);
    void SetLevelDataEditable(bool bEnable);
    // The name, lot and test lists take a choice as bOpen: an add of a test or a level closes
    // them, so that it stays on the lot and test it began on.
    void SetChoiceListsOpen(bool bOpen);
    void BackUpControlData();
    void RestorePreviousControlData();

    // Actions and deletes (ControlEntryActions.cpp).
    void SSpnlAction_Click(qint16 Index);
    void EditControl();
    void AddControlSetup();
    void AddTestSetup();
    void AddNewLevel();
    void AddLevelSetup();
    void AddLotSetup();
    void ControlDeleteAll();
    void ControlDeleteCurrentLevelQuery();
    void ControlDeleteCurrentLevel();
    void ProcessDeleteMethod(qint16 nMethod);
    void InactivateControl();
    void DisplayMessageBox(qint32 nQuestion, const QString &sMessage, qint32 nButtons, qint32 nIcon,
                           qint32 lTimerInterval, qint32 nDefault_Response);
    void DisplayEmptyDatabaseMessage();
    void ResetChangeFlags();
    void ShowLevelList(bool bShow);
    void DropPendingRows();

    // Captions, formats, units and help (ControlEntryCaptions.cpp).
    void InitializeCaptions();
    QString FormatDate(const QVariant &vValue, qint32 nFromFormat, qint32 nToFormat);
    QString FormatNumber(const QString &sText, qint32 nFromFormat, qint32 nToFormat);
    // The directions of ConvertUnit: into the storage unit, into the unit the test is shown in.
    static constexpr qint16 StoredUnits = -1;
    static constexpr qint16 ShownUnits = 0;
    double ConvertUnit(double dValue, qint16 nDirection);
    // The current test's unit factor and decimals, with which its targets and limits are shown.
    ShownUnit TestUnit();
    TextBox &TargetBox(ShownTargets::Target target);
    // The target's box shows sShown for the stored value.
    void ShowTarget(ShownTargets::Target target, const QString &sShown, double dStored);
    // A target's value in the storage unit and in the unit shown: the value behind the box's text
    // while it shows the text it was given, else what was typed.
    double StoredTarget(ShownTargets::Target target);
    double ShownTarget(ShownTargets::Target target);
    void UpdateHelpContext();
    void ShowContextHelpMenu(Control &objControl, qint32 lHelpContextID);
    void ConnectRightClickHelp();
    void SSpnlAction_MouseDown(qint16 Index, qint16 Button, qint16 Shift, float X, float Y);

    // The rules tab (ControlEntryRules.cpp).
    void LoadNumControls();
    void LoadQCRuleTests();
    void cboTestNames_Click();
    void LoadQCRuleInfo();
    void optRule_Click(qint16 Index);
    void SSCmdRuleSave_Click();
    void SScmdRuleCancel_Click();
    void SaveRulesData();
    void UpdateQCRule(bool bSchemeChanged);
    void BackUpRulesData();
    void RestorePrevRuleData();
    void UpdateUsedForQC(qint32 lTestID, bool bUseForQC);
    void chkQC_Click();
    void chkQC_MouseUp(qint16 Button);
    void AskLevelQCFlag();
    qint32 ChosenRuleScheme() const;

    std::shared_ptr<QCDECollabFactory> m_objQCDEFactory;
    std::shared_ptr<QCDEControlNamesCollab> m_objControlNamesCollab;
    std::shared_ptr<QCDEControlsCollab> m_objControlsCollab;
    std::shared_ptr<QCDETestsControlsCollab> m_objTestsControlsCollab;
    std::shared_ptr<QCDELevelsCollab> m_objLevelsCollab;
    std::shared_ptr<QCDETestsCollab> m_objTestsCollab;
    std::shared_ptr<QCDELimitsCollab> m_objLimitsCollab;
    std::shared_ptr<QCDERulesCollab> m_objRulesCollab;
    std::shared_ptr<QCDETestLevelsCollab> m_objTestLevelsCollab;
    std::shared_ptr<CollabSettings> m_objCollabSettings;
    std::shared_ptr<Formatter> m_objFormatter;
    qint32 m_nDateFormat = 0;
    qint32 m_nNumberFormat = 0;
    // The question on screen; its answer is dispatched by m_nQuestion.
    QPointer<frmMessage> m_frmMessage;
    // The box of ErrorChannel: no question, its answer goes nowhere.
    QPointer<frmMessage> m_frmErrorBox;

    ControlAction m_action;
    // What the target boxes show and the stored values behind it.
    ShownTargets m_shownTargets;
    qint32 m_nQuestion = 0;
    qint32 m_nCalendarTarget = 0;
    qint32 m_nRuleScheme = 0;
    qint32 m_nPrevRuleScheme = 0;
    QString m_sPrevRuleTest;
    qint32 m_nPrevControlsPerRun = 0;

    bool m_bNoControls = false;
    bool m_bPrevQCFlag = false;

    // The field backup of an action.
    QString m_sPrevSource;
    QString m_sPrevExpiration;
    QString m_sPrevMean;
    QString m_sPrevSD;
    QString m_sPrevSDMultiplier;
    QString m_sPrevLowLimit;
    QString m_sPrevHighLimit;
    qint32 m_nPrevTestID = 0;
    QStringList m_sPrevLevels;
};
