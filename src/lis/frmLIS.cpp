/*
 * Runs the LIS screen. It builds the screen's data objects and send collaborator, and subscribes
 * the automatic sender, the order matcher and the link-event translator to the session's result
 * and LIS channels. It then turns their signals into log entries and the receiving notice.
 * SetupSubscribers must come before anything that calls SendCollab or Wrapper, which raise an
 * object-not-set error until CreateLISObjects has run. ShutdownSubscribers undoes the
 * subscriptions; it runs again at every setup and on destruction, and Form_Unload closes the data
 * objects.
 */
#include "lis/frmLIS.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/InstrumentSystem.h"
#include "components/LISLink.h"
#include "components/LISScreenErrors.h"
#include "components/WorklistData.h"
#include "dialogs/DialogTexts.h"
#include "lis/LISSendCollabClass.h"
#include "lis/LISTrail.h"
#include "platform/controls/DoEvents.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/HeldForm.h"
#include "session/LISActivity.h"
#include "session/ScreenDesign.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"

#include <utility>

namespace {

// Number of the dialog text shown while the host is sending.
constexpr qint32 ReceivingText = 1173;
// Number of the text placed between the two ends of the date range.
constexpr qint32 RangeToText = 573;

// The result channel's events and who takes them, in the order of subscription: automatic
// sending on a new result and on a sample's new status, order matching on a new sample.
enum class ResultTaker { AutoSend, OrderMatch };
// ShutdownSubscribers pairs cookie i with ResultEvents[i], so cookies must be appended in this
// table's order and the table must match between setup and shutdown.
constexpr std::pair<qint32, ResultTaker> ResultEvents[] = {
    {ResultDataEvent::NewResult, ResultTaker::AutoSend},
    {ResultDataEvent::SampleReported, ResultTaker::OrderMatch},
    {ResultDataEvent::SampleStatusChanged, ResultTaker::AutoSend},
};
// All four events go to the one translator; cookies pair with this table by index, as above.
constexpr qint32 LISEvents[] = {LISEvent::ResultsSent, LISEvent::ReceiveStarted,
                                LISEvent::ReceiveEnded, LISEvent::Notice};

// A positive number is the component's own; it is logged under the screen's number for the
// component, with the component's number as the addition.
void ReportComponentError(qint32 lScreenNumber, qint32 lErrNo, const QString &sErrSrc,
                          const QString &sAddlString)
{
    // Example: component error 12 is logged under the screen's number with "12" as the addition;
    // zero and negative numbers are logged as they came.
    if (lErrNo > 0)
        ReportError(lScreenNumber, sErrSrc, QString::number(lErrNo));
    else
        ReportError(lErrNo, sErrSrc, sAddlString);
}

} // namespace

frmLIS::frmLIS()
    : Form(QStringLiteral("frmLIS")), lblTitle(this, QStringLiteral("lblTitle")),
      fraDateTimeRange(this, QStringLiteral("fraDateTimeRange")),
      SScmdDateTime(&fraDateTimeRange, QStringLiteral("SScmdDateTime")),
      lblDateTime(&fraDateTimeRange, QStringLiteral("lblDateTime")),
      fraLegend(this, QStringLiteral("fraLegend")),
      lblNotTaggedColor(&fraLegend, QStringLiteral("lblNotTaggedColor")),
      lblTaggedColor(&fraLegend, QStringLiteral("lblTaggedColor")),
      lblSentColor(&fraLegend, QStringLiteral("lblSentColor")),
      lblInvalidColor(&fraLegend, QStringLiteral("lblInvalidColor")),
      lblNotTaggedLabel(&fraLegend, QStringLiteral("lblNotTaggedLabel")),
      lblTaggedLabel(&fraLegend, QStringLiteral("lblTaggedLabel")),
      lblSentLabel(&fraLegend, QStringLiteral("lblSentLabel")),
      lblInvalidLabel(&fraLegend, QStringLiteral("lblInvalidLabel")),
      fraSort(this, QStringLiteral("fraSort")),
      SSpnlSortChoice(&fraSort, QStringLiteral("SSpnlSortChoice"), 0, 4),
      lblSampleCup(this, QStringLiteral("lblSampleCup")),
      lblDilution(this, QStringLiteral("lblDilution")),
      lblAccession(this, QStringLiteral("lblAccession")), lblName(this, QStringLiteral("lblName")),
      lblTest(this, QStringLiteral("lblTest")), lblResult(this, QStringLiteral("lblResult")),
      lblStatus(this, QStringLiteral("lblStatus")), lblFlag(this, QStringLiteral("lblFlag")),
      ListViewLISRecords(this, QStringLiteral("ListViewLISRecords")),
      SScmdUp(this, QStringLiteral("SScmdUp")), SScmdDown(this, QStringLiteral("SScmdDown")),
      SScmdTagAll(this, QStringLiteral("SScmdTagAll")),
      SScmdSend(this, QStringLiteral("SScmdSend")),
      SScmdReSend(this, QStringLiteral("SScmdReSend")),
      SScmdShowHideSent(this, QStringLiteral("SScmdShowHideSent")),
      SScmdClear(this, QStringLiteral("SScmdClear")),
      SScmdPrint(this, QStringLiteral("SScmdPrint")),
      SScmdActivePaused(this, QStringLiteral("SScmdActivePaused")),
      SScmdClose(this, QStringLiteral("SScmdClose")),
      SSpnlLoadingData(this, QStringLiteral("SSpnlLoadingData")),
      imglstLIS(this, QStringLiteral("imglstLIS")),
      imgListDummy(this, QStringLiteral("imgListDummy"))
{
    LayOutControls();
    // Only controls and the helpers' signals are wired here; channel subscriptions wait for
    // SetupSubscribers.
    ConnectHandlers();
}

frmLIS::~frmLIS()
{
    // Drops the subscriptions, so the channels keep no pointers to this form's member subscribers
    // once it is gone.
    ShutdownSubscribers();
}

void frmLIS::ConnectHandlers()
{
    // Each button's Click goes to its handler through this table.
    const std::pair<SSCommand *, void (frmLIS::*)()> buttons[] = {
        {&SScmdDateTime, &frmLIS::SScmdDateTime_Click},
        {&SScmdUp, &frmLIS::SScmdUp_Click},
        {&SScmdDown, &frmLIS::SScmdDown_Click},
        {&SScmdTagAll, &frmLIS::SScmdTagAll_Click},
        {&SScmdSend, &frmLIS::SScmdSend_Click},
        {&SScmdReSend, &frmLIS::SScmdReSend_Click},
        {&SScmdShowHideSent, &frmLIS::SScmdShowHideSent_Click},
        {&SScmdClear, &frmLIS::SScmdClear_Click},
        {&SScmdPrint, &frmLIS::SScmdPrint_Click},
        {&SScmdActivePaused, &frmLIS::SScmdActivePaused_Click},
        {&SScmdClose, &frmLIS::SScmdClose_Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &Control::Click, this, handler);
    SSpnlSortChoice.Connect(&Control::Click, this, &frmLIS::SSpnlSortChoice_Click);
    connect(&ListViewLISRecords, &ListView::ItemClick, this, &frmLIS::ListViewLISRecords_Click);
    // A right-click on the date button opens that button's help from the toolbar.
    connect(&SScmdDateTime, &Control::MouseDown, this, [this](qint16 Button, qint16, float, float) {
        if (Button == vbRightButton)
            SessionToolBar().PopupHelp(*this, SScmdDateTime.HelpContextID());
    });
    // Each helper reports its failures by signal, and the form chooses the screen number they are
    // logged under.
    connect(&m_objLISScreenAutoSend, &LISScreenAutoSend::ErrorEvent, this,
            &frmLIS::m_objLISScreenAutoSend_ErrorEvent);
    connect(&m_objLISScreenOrderMatch, &LISScreenOrderMatch::ErrorEvent, this,
            &frmLIS::m_objLISScreenOrderMatch_ErrorEvent);
    connect(&m_objLISScreenASTMEvents, &LISScreenASTMEvents::DataReceive, this,
            &frmLIS::m_objLISScreenASTMEvents_DataReceive);
    connect(&m_objLISScreenASTMEvents, &LISScreenASTMEvents::ErrorEvent, this,
            &frmLIS::m_objLISScreenASTMEvents_ErrorEvent);
}

void frmLIS::SetupSubscribers(std::shared_ptr<EventChannel> &objResultDataChannel,
                              std::shared_ptr<EventChannel> &objLISDataChannel)
{
    // A new session starts from nothing: what an earlier one left is let go first.
    ShutdownSubscribers();
    // Kept so that ShutdownSubscribers can unsubscribe from the same channels later.
    m_objLISDataChannel = objLISDataChannel;
    m_objResultDataChannel = objResultDataChannel;
    // InitLISObjects opens tables through the wrapper that CreateLISObjects made, so the order
    // matters; each reports its own failure without stopping the setup.
    CreateLISObjects();
    InitLISObjects();
    LISReported("SetupSubscribers", [this] {
        // The sender is started before any event can reach it; its first send waits for a
        // zero-delay timer.
        m_objLISScreenAutoSend.Init();
        // If the wrapper could not be made, this passes null and the matcher ignores its events.
        m_objLISScreenOrderMatch.Init(m_objLISScreenDAWrapper);
        ProvideLISActivity();
        if (m_objResultDataChannel) {
            for (const auto &[lEventID, taker] : ResultEvents) {
                // The cast gives both branches of the conditional one pointer type, since the two
                // subscriber classes differ.
                ISubscriber *subscriber = taker == ResultTaker::AutoSend
                                              ? static_cast<ISubscriber *>(&m_objLISScreenAutoSend)
                                              : &m_objLISScreenOrderMatch;
                // One cookie per event, appended in table order.
                m_lResultCookies.append(m_objResultDataChannel->Subscribe(lEventID, subscriber));
            }
        }
        if (m_objLISDataChannel) {
            for (const qint32 lEventID : LISEvents)
                m_lLISCookies.append(
                    m_objLISDataChannel->Subscribe(lEventID, &m_objLISScreenASTMEvents));
        }
    });
}

void frmLIS::CreateLISObjects()
{
    LISReported("CreateLISObjects", [this] {
        // The collaborator holds a reference to this form's sender, so pausing through either one
        // acts on the same flag.
        m_objLISSendCollab = std::make_shared<LISSendCollabClass>(m_objLISScreenAutoSend);
        m_objLISScreenControlSample = New<LISScreenControlSample>();
        m_objLISScreenDAWrapper = New<LISScreenDAWrapper>();
        m_objLISScreenPatientSample = New<LISScreenPatientSample>();
        m_objLISScreenResult = New<LISScreenResult>();
        m_objLISScreenSettings = New<LISScreenSettings>();
        m_objLISScreenTest = New<LISScreenTest>();
        m_objLISScreenLISTest = New<LISScreenLISTest>();
        m_objFormatter = New<Formatter>();
        // Date and time formats are read once here for FormatDateTime.
        const std::shared_ptr<CollabSettings> settings = New<CollabFactory>()->GetCollabSettings();
        m_lDateFormat = settings->DateFormat();
        m_lTimeFormat = settings->TimeFormat();
    });
}

void frmLIS::InitLISObjects()
{
    LISReported("InitLISObjects", [this] {
        LISScreenDAWrapper &wrapper = Wrapper();
        // Every table is opened before any reader attaches to the recordsets.
        for (const qint32 lTable : {LISScreenTable::Settings, LISScreenTable::ControlSamples,
                                    LISScreenTable::PatientSamples, LISScreenTable::Results,
                                    LISScreenTable::Tests, LISScreenTable::Orders})
            wrapper.Open(lTable);
        m_objLISScreenTest->Attach(wrapper.Recordsets());
        m_objLISScreenLISTest->Attach(wrapper.Recordsets());
        m_objLISScreenSettings->Attach(wrapper.Recordsets());
        m_objLISScreenControlSample->Attach(wrapper.Recordsets());
        m_objLISScreenPatientSample->Attach(wrapper.Recordsets());
        m_objLISScreenResult->Attach(wrapper.Recordsets());
        // Runs last: the collaborator attaches its own result reader to the same recordsets that
        // were opened above.
        m_objLISSendCollab->Init(m_objLISScreenDAWrapper, m_objLISScreenSettings);
    });
}

void frmLIS::ProvideLISActivity()
{
    // Gives the session a getter and a setter of the paused switch that run through this form, so
    // the button stays in step; ShutdownSubscribers replaces them with an empty pair.
    LISActivity::Provide({[this] { return LISActive(); },
                          [this](bool bActive) {
                              setLISActive(bActive);
                          }});
}

void frmLIS::ShutdownSubscribers()
{
    LISReported("ShutdownSubscribers", [this] {
        if (m_objResultDataChannel) {
            // Index i pairs each cookie with the event it was subscribed for.
            for (qsizetype i = 0; i < m_lResultCookies.size(); ++i)
                m_objResultDataChannel->Unsubscribe(ResultEvents[i].first, m_lResultCookies.at(i));
        }
        if (m_objLISDataChannel) {
            for (qsizetype i = 0; i < m_lLISCookies.size(); ++i)
                m_objLISDataChannel->Unsubscribe(LISEvents[i], m_lLISCookies.at(i));
        }
        m_lResultCookies.clear();
        m_lLISCookies.clear();
        // The activity provider is withdrawn before the objects it reaches go.
        LISActivity::Provide({});
        // The sender's timer callbacks check the running flag, so a retry or a start-up send still
        // queued does nothing after this.
        m_objLISScreenAutoSend.Terminate();
        // The matcher's retry callback checks its wrapper, so clearing it stops pending retries
        // too.
        m_objLISScreenOrderMatch.Init(nullptr);
        m_objLISDataChannel.reset();
        m_objResultDataChannel.reset();
    });
}

void frmLIS::DestroyLISObjects()
{
    LISReported("DestroyLISObjects", [this] {
        // Unsubscribing first keeps channel events away from objects that are being closed.
        ShutdownSubscribers();
        if (m_objLISScreenControlSample)
            m_objLISScreenControlSample->Close();
        if (m_objLISScreenPatientSample)
            m_objLISScreenPatientSample->Close();
        if (m_objLISScreenResult)
            m_objLISScreenResult->Close();
        if (m_objLISScreenSettings)
            m_objLISScreenSettings->Close();
        if (m_objLISScreenTest)
            m_objLISScreenTest->Close();
        if (m_objLISScreenLISTest)
            m_objLISScreenLISTest->Close();
        // The collaborator goes first; it holds shared pointers to the wrapper and settings that
        // are reset below.
        m_objLISSendCollab.reset();
        m_objLISScreenControlSample.reset();
        m_objLISScreenPatientSample.reset();
        m_objLISScreenResult.reset();
        m_objLISScreenSettings.reset();
        m_objLISScreenTest.reset();
        m_objLISScreenLISTest.reset();
        m_objLISScreenDAWrapper.reset();
        m_objFormatter.reset();
    });
}

bool frmLIS::LISActive() const
{
    // Raises an object-not-set error when the collaborator was never created.
    return SendCollab().LISActive();
}

void frmLIS::setLISActive(bool bLISActive)
{
    SendCollab().SetLISActive(bLISActive);
    // The button follows the switch whoever turns it, not only the operator on this screen.
    if (IsLoaded())
        ActivePausedLook(bLISActive);
}

LISSendCollab &frmLIS::SendCollab() const
{
    if (!m_objLISSendCollab)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("m_objLISSendCollab"));
    return *m_objLISSendCollab;
}

LISScreenDAWrapper &frmLIS::Wrapper() const
{
    if (!m_objLISScreenDAWrapper)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("m_objLISScreenDAWrapper"));
    return *m_objLISScreenDAWrapper;
}

void frmLIS::Form_Load()
{
    LISReported("Form_Load", [this] {
        ApplyModeColors();
        InitializeCaptions();
        m_bUntagAllOffered = false;
        ShowButtonPictures(*this, imglstLIS);
        const QDate today = QDate::currentDate();
        // The default range covers today, from midnight to 23:59:59.
        m_dtStartDateTime = QDateTime(today, QTime(0, 0));
        m_dtEndDateTime = QDateTime(today, QTime(23, 59, 59));
        lblDateTime.setCaption(RangeText(m_dtStartDateTime, m_dtEndDateTime));
        SScmdShowHideSentInit();
        SScmdActivePausedInit();
        SetFontCharset(*this);
    });
}

void frmLIS::Form_Resize()
{
    const double dToolBarHeight = SessionToolBar().Height();
    // Fills the whole screen below the session toolbar.
    Move(0, dToolBarHeight, Screen::Width(), Screen::Height() - dToolBarHeight);
}

void frmLIS::Form_Activate()
{
    LISReported("Form_Activate", [this] {
        // Coming back from a dialog only returns the focus to the list; the list is not loaded
        // again.
        if (m_bDialogOpen) {
            m_bDialogOpen = false;
            ListViewLISRecords.SetFocus();
            return;
        }
        // Taken before the load: the loading notice lets events through, and an activation
        // among them (the focus coming back from the toolbar) must not load the list again
        // into the rows being added.
        if (std::exchange(bRefreshList, false)) {
            LoadListView(m_dtStartDateTime, m_dtEndDateTime);
            // Applies sort choice 0 to the freshly loaded rows.
            SSpnlSortChoice_Click(0);
        }
        // Set on every activation, so the toolbar's help follows this screen.
        SessionToolBar().SetHelpContext(HelpContextID());
    });
}

void frmLIS::Form_Unload(qint16 &Cancel)
{
    Q_UNUSED(Cancel);
    // Held dialogs are let go before the data objects are closed.
    DropForm(m_frmDR, this);
    DropForm(m_frmMessageBox, this);
    DropForm(m_frmMessageBoxLISRx, this);
    DestroyLISObjects();
}

void frmLIS::m_objLISScreenOrderMatch_ErrorEvent(qint32 lErrNo, const QString &sErrSrc,
                                                 const QString &sAddlString)
{
    // Matching failures are logged under the order-match screen number.
    ReportComponentError(LISScreenError::OrderMatchFailed, lErrNo, sErrSrc, sAddlString);
}

void frmLIS::m_objLISScreenAutoSend_ErrorEvent(qint32 lErrNo, const QString &sErrSrc,
                                               const QString &sAddlString)
{
    // Send failures are logged under the send screen number.
    ReportComponentError(LISScreenError::SendFailed, lErrNo, sErrSrc, sAddlString);
}

// The link's notices reach the session's event log as they are.
void frmLIS::m_objLISScreenASTMEvents_ErrorEvent(qint32 lErrNo, const QString &sErrSrc,
                                                 const QString &sAddlString)
{
    ReportError(lErrNo, sErrSrc, sAddlString);
}

void frmLIS::m_objLISScreenASTMEvents_DataReceive(qint32 lEventID)
{
    LISReported("m_objLISScreenASTMEvents_DataReceive", [this, lEventID] {
        // A second receive start while the box is still shown opens no second box, though it still
        // marks the dialog open.
        if (lEventID == LISEvent::ReceiveStarted) {
            m_bDialogOpen = true;
            if (m_frmMessageBoxLISRx)
                return;
            auto *box = new frmMessage;
            HoldForm(m_frmMessageBoxLISRx, box, this);
            connect(box, &frmMessage::ButtonPressed, this,
                    [this](qint32 &nButton) { m_frmMessageBoxLISRx_ButtonPressed(nButton); });
            box->Display(DialogText(ReceivingText), MsgButtons::OK, MsgIcon::Exclamation);
        } else if (lEventID == LISEvent::ReceiveEnded && m_frmMessageBoxLISRx) {
            m_frmMessageBoxLISRx->Unload();
            DropForm(m_frmMessageBoxLISRx, this);
            m_bDialogOpen = false;
        }
    });
}

void frmLIS::m_frmMessageBoxLISRx_ButtonPressed(qint32 lResponse)
{
    Q_UNUSED(lResponse);
    // The box unloads itself after the answer.
    m_frmMessageBoxLISRx.clear();
    // The next activation then reloads the list as usual instead of only refocusing it.
    m_bDialogOpen = false;
}

void frmLIS::ShowLoadingData(bool bShow, const QString &sCaption)
{
    // Every command button and panel is disabled while loading and enabled again afterwards.
    for (ControlBase *base : Controls()) {
        if (base->Kind() == ControlKind::SSCommand || base->Kind() == ControlKind::SSPanel)
            qobject_cast<Control *>(base)->setEnabled(!bShow);
    }
    // An empty caption keeps the panel's earlier text.
    if (!sCaption.isEmpty())
        SSpnlLoadingData.setCaption(sCaption);
    SSpnlLoadingData.setVisible(bShow);
    // Lets the panel paint; pending events run here too, and Form_Activate allows for that.
    DoEvents();
}

QString frmLIS::FormatDateTime(const QDateTime &dtValue) const
{
    return LISPassOn("FormatDateTime", [&] {
        if (!m_objFormatter)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("m_objFormatter"));
        try {
            return m_objFormatter->FormatDateTime(dtValue, dtValue, m_lTimeFormat, 1,
                                                  m_lDateFormat);
        } catch (const ComError &error) {
            // A value the formatter rejects shows as empty text; any other error goes on to the
            // caller with this procedure added to the trail.
            if (error.number() == ComError::InvalidValue)
                return QString();
            throw;
        }
    });
}

QString frmLIS::RangeText(const QDateTime &dtStart, const QDateTime &dtEnd) const
{
    // The two formatted ends with the range text between them, two spaces on each side; an
    // unformattable end shows as empty.
    return FormatDateTime(dtStart) + QStringLiteral("  ") + DialogText(RangeToText) +
           QStringLiteral("  ") + FormatDateTime(dtEnd);
}
