#pragma once

#include "components/KitData.h"
#include "dialogs/frmSearch.h"
#include "kits/BarcodeSteps.h"
#include "kits/KitDisplay.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/TextBox.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

// The kits screen: one registered kit lot at a time, browsed with Previous and Next or found
// through the search dialog, printed as a picture of the screen. A new kit lot is registered by
// scanning (or typing) its adjustor bar code and its three kit bar codes into the four boxes; a
// test with registered lots asks first whether one is replaced. F5 or F10 deletes the kit lot
// on display after a question. The screen keeps no kit data: it shows what the kit library's
// current kit gave at the last refresh.
//
// The procedures are spread over files by job: life cycle, display and browsing (this class's
// .cpp), the design, and the registration and deletion.
class frmKits : public Form
{
    Q_OBJECT

public:
    frmKits();

    // The today the expiry is judged against: the kits' clock unless a test sets another.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    // How a refusal waits before it goes (tests wait on their own clock).
    void setRefusalWait(std::function<void(qint16)> wait) { m_refusalWait = std::move(wait); }

    Label lblKits;
    Frame fraKits;
    Label lblKitsAdjustorBarcode;
    TextBox txtKitsAdjustorBarcode;
    Label lblKitsBarcode1;
    Label lblKitsBarcode2;
    Label lblKitsBarcode3;
    TextBox txtKitsBarcode1;
    TextBox txtKitsBarcode2;
    TextBox txtKitsBarcode3;

    Label lblTestName, lblTestNameValue;
    Label lblKitLot, lblKitLotValue;
    Label lblTestLot, lblTestLotValue;
    Label lblReagentLot, lblReagentLotValue;
    Label lblAdjustorLot, lblAdjustorLotValue;
    Label lblKitExpiration, lblKitExpirationValue;
    Label lblLowAdjustorCPS, lblLowAdjustorCPSValue;
    Label lblHighAdjustorCPS, lblHighAdjustorCPSValue;
    Label lblStatus, lblStatusValue;
    Label lblLastAdjustment, lblLastAdjustmentValue;
    Label lblSlope, lblSlopeValue;
    Label lblIntercept, lblInterceptValue;
    Label lblSlopeLimits, lblSlopeLimitsValue;
    Label lblInterceptLimits, lblInterceptLimitsValue;
    Label lblParameter1, lblParameter1Value;
    Label lblParameter2, lblParameter2Value;
    Label lblParameter3, lblParameter3Value;
    Label lblParameter4, lblParameter4Value;

    SSCommand SScmdSearch;
    SSCommand SScmdPrint;
    SSCommand SScmdPrevious;
    SSCommand SScmdNext;
    SSCommand SSCmdAdd;
    SSCommand SScmdClose;

    SSPanel SSPanelOverwrite;
    Label lblOverWrite;
    SSCommand SSCmdOVW;
    SSCommand SSCmdCancelOVW;
    SSPanel SSPanelKitLot;
    Label lblKitLotSelect;
    ControlArray<SSCommand> SSCmdKitLot;
    SSCommand SSCmdCancelKit;

    ImageList imgListKits;

    void RefreshScreen(const KitInfo &udtkitinfo);
    void SetModelMode(bool bFlag);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(qint16 &Cancel) override;
    void Form_KeyUp(qint16 &KeyCode, qint16 Shift) override;

private:
    // frmKits.cpp: life cycle, display, browsing, search, print, close, help.
    void ConnectHandlers();
    void SScmdNext_Click();
    void SScmdPrevious_Click();
    void Browse(bool bNext);
    void SScmdSearch_Click();
    void frmkitsearch_SearchCriteria(bool bCancel, const QString &sField1, const QString &sField2);
    void SScmdPrint_Click();
    void SScmdClose_Click();
    void Show_HelpMenu(Control &control, qint32 lHelpContextID);
    // A self-closing notice (messages 560 and 561, a kit refused); the screen keeps the keyboard.
    void ShowNotice(const QString &sText);
    // Tells the operator that a kit expired on that day is not registered.
    void RefuseExpiredKit(const QDate &expiration);
    bool NoKits();
    KitDisplayFormats DisplayFormats() const;

    // KitsLayout.cpp
    void LayOutControls();
    void LoadCaptions();

    // KitsRegistration.cpp
    void CheckBox(qint16 nPosition, bool bEnter);
    void MoveFocusTo(TextBox &box);
    TextBox &BarcodeBox(qint16 nPosition);
    void DisplayBarcodeError(qint16 nPosition, const QString &sErrorStr);
    void AddNew();
    // The expiry of the kit whose codes were taken, when that day has passed since (the day
    // turned while a question was up): such a kit replaces nothing.
    std::optional<QDate> ExpiredSinceScanned();
    void QueryYesNo();
    void QueryKitLot();
    void SSCmdOVW_Click();
    void SSCmdCancelOVW_Click();
    void SSCmdKitLot_Click(qint16 Index);
    void SSCmdCancelKit_Click();
    void SSCmdAdd_Click();
    void AskDelete();
    void DeleteShownKit();
    // Both panels down, the buttons back, the boxes empty and no code accepted.
    void EndPanel(SSPanel &panel, bool bClearBoxes);
    // The lot choice or the overwrite question of a kit the library no longer holds ends
    // unanswered; the delete question is about the kit on display and stays.
    void EndRegistrationQuestion();
    void ClearBoxes();
    void ClearDisplay();
    bool PanelUp() const;

    std::shared_ptr<KitCollab> m_objKitCollab;
    // The question the overwrite panel asks, which its buttons are told apart by.
    enum class PanelQuestion { None, Overwrite, Delete };
    PanelQuestion m_panelQuestion = PanelQuestion::None;
    bool m_bFirstMove = true;
    quint8 m_byAcceptedBarcodes = 0;
    QPointer<frmSearch> frmKitSearch;
    // A refusal is on display: the boxes take no Enter and no leave check meanwhile.
    bool m_bShowingRefusal = false;
    // The screen itself moves the focus to the next box.
    bool m_bLeadingOn = false;
    std::function<QDate()> m_today;
    std::function<void(qint16)> m_refusalWait;
};
