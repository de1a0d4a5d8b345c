/*
 * Runs the review screen's life cycle and its date-range and message dialogs. The constructor
 * builds and parents every control, then lays them out and connects the handlers. Form_Load resets
 * the state to today's range and takes the record objects, formats and captions. Each activation
 * is sorted by ReviewActivation from the flags kept here, and Form_Deactivate records what came to
 * the front so that the next activation knows whether to read again. While a dialog is up the
 * forms are disabled, and its close hands the activation back through TakeBackFromDialog before
 * the range is read again.
 */
#include "results/frmReviewResults.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/ReviewData.h"
#include "components/ReviewErrors.h"
#include "components/WorklistData.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmDateRange.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/BusyPointer.h"
#include "platform/controls/FormActivation.h"
#include "platform/controls/Screen.h"
#include "results/ReviewActivation.h"
#include "session/ErrorReporting.h"
#include "session/HeldForm.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"

#include <QScopedValueRollback>

namespace {

// Set on the screen in the constructor and given to the session toolbar again at every activation.
constexpr qint32 HelpContext = 20;
// Text numbers looked up through DialogText for the message shown when a kind has no sample in the
// range.
constexpr qint32 NoSamplesText = 360;
constexpr qint32 MessageTitleText = 464;
// Passed as the time-out argument of the no-samples message's Display call.
constexpr qint32 MessageTimeOut = 5000;

// Today's bounds are the default range that Form_Load sets, from midnight to 23:59:59 of the
// current date.
QDateTime StartOfToday()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0, 0));
}

QDateTime EndOfToday()
{
    return QDateTime(QDate::currentDate(), QTime(23, 59, 59));
}

// Closes a record object the screen holds and lets it go.
template <typename T> void CloseHeld(std::shared_ptr<T> &held)
{
    // A null holder is skipped, so closing twice, or closing an object never taken, does nothing.
    // The object is closed before the screen lets go of it.
    if (held) {
        held->Close();
        held.reset();
    }
}

} // namespace

// Each control is created with its parent and its design name; the control arrays also get their
// index bounds.
frmReviewResults::frmReviewResults()
    : Form(QStringLiteral("frmReviewResults")), lblFormTitle(this, QStringLiteral("lblFormTitle")),
      fraContainer(this, QStringLiteral("fraContainer")),
      fraDateTimeRangeSelector(&fraContainer, QStringLiteral("fraDateTimeRangeSelector")),
      SScmdDateAndTimeRange(&fraDateTimeRangeSelector, QStringLiteral("SScmdDateAndTimeRange")),
      lblDateTimeRangeSelected(&fraDateTimeRangeSelector,
                               QStringLiteral("lblDateTimeRangeSelected")),
      fraTraversalSelector(&fraContainer, QStringLiteral("fraTraversalSelector")),
      SScmdTraverseChoice(&fraTraversalSelector, QStringLiteral("SScmdTraverseChoice"), 0, 1),
      fraResultTypeSelector(&fraContainer, QStringLiteral("fraResultTypeSelector")),
      SSpnlResultChoice(&fraResultTypeSelector, QStringLiteral("SSpnlResultChoice"), 0, 4),
      fraSampleDisplay(&fraContainer, QStringLiteral("fraSampleDisplay"), 0, 3),
      lblSampleInfoLabels(&fraContainer, QStringLiteral("lblSampleInfoLabels"), 0, -1),
      lblSampleInfoValues(&fraContainer, QStringLiteral("lblSampleInfoValues"), 0, -1),
      lstvRefRanges(&fraContainer, QStringLiteral("lstvRefRanges")),
      fraResultsDisplay(&fraContainer, QStringLiteral("fraResultsDisplay")),
      lblSampleReadLabel(&fraResultsDisplay, QStringLiteral("lblSampleReadLabel")),
      lblSampleReadValueDate(&fraResultsDisplay, QStringLiteral("lblSampleReadValueDate")),
      lblSampleReadValueTime(&fraResultsDisplay, QStringLiteral("lblSampleReadValueTime")),
      lblResultsHeaderLabels(&fraResultsDisplay, QStringLiteral("lblResultsHeaderLabels"), 0, 7),
      lstvRRResultsData(&fraResultsDisplay, QStringLiteral("lstvRRResultsData")),
      SScmdSearch(&fraContainer, QStringLiteral("SScmdSearch")),
      SScmdPrint(&fraContainer, QStringLiteral("SScmdPrint")),
      SScmdClose(&fraContainer, QStringLiteral("SScmdClose")),
      SSpnlFoundRes(this, QStringLiteral("SSpnlFoundRes")),
      lblFoundResPnlLabels(&SSpnlFoundRes, QStringLiteral("lblFoundResPnlLabels"), 0, 2),
      lblFoundResHeaderLabels(&SSpnlFoundRes, QStringLiteral("lblFoundResHeaderLabels"), 0, 6),
      lstvFoundResults(&SSpnlFoundRes, QStringLiteral("lstvFoundResults")),
      SScmdFoundResOK(&SSpnlFoundRes, QStringLiteral("SScmdFoundResOK")),
      SScmdFoundResCancel(&SSpnlFoundRes, QStringLiteral("SScmdFoundResCancel")),
      imglstReviewResults(this, QStringLiteral("imglstReviewResults"))
{
    // Layout runs before ConnectHandlers, so the handlers are connected to controls that are
    // already placed.
    setHelpContextID(HelpContext);
    LayOutControls();
    ConnectHandlers();
}

frmReviewResults::~frmReviewResults() = default;

void frmReviewResults::ConnectHandlers()
{
    // Each plain button maps to its click handler; one loop connects them all.
    const std::pair<SSCommand *, void (frmReviewResults::*)()> buttons[] = {
        {&SScmdDateAndTimeRange, &frmReviewResults::SScmdDateAndTimeRange_Click},
        {&SScmdSearch, &frmReviewResults::SScmdSearch_Click},
        {&SScmdPrint, &frmReviewResults::SScmdPrint_Click},
        {&SScmdClose, &frmReviewResults::SScmdClose_Click},
        {&SScmdFoundResOK, &frmReviewResults::SScmdFoundResOK_Click},
        {&SScmdFoundResCancel, &frmReviewResults::SScmdFoundResCancel_Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &Control::Click, this, handler);
    // Control arrays connect through their own Connect, and the handler receives the clicked
    // member's index.
    SSpnlResultChoice.Connect(&Control::Click, this, &frmReviewResults::SSpnlResultChoice_Click);
    SScmdTraverseChoice.Connect(&Control::Click, this,
                                &frmReviewResults::SScmdTraverseChoice_Click);
    connect(&lstvRRResultsData, &ListView::ItemClick, this,
            &frmReviewResults::lstvRRResultsData_ItemClick);
    // A double click on a found sample opens it, as OK does for the one chosen. While the panel
    // is up (its buttons answer keys only while they show), Enter is its OK and Escape its Cancel.
    connect(&lstvFoundResults, &Control::DblClick, this, &frmReviewResults::SScmdFoundResOK_Click);
    SScmdFoundResOK.setDefault(true);
    SScmdFoundResCancel.setCancel(true);
    ConnectRightClickHelp();
}

void frmReviewResults::Form_Load()
{
    // Reported runs the body and reports any failure under the procedure's name.
    Reported("Form_Load", [this] {
        m_bFromMsgForm = false;
        m_bFromDateRangeDialog = false;
        m_bFromSearchDialog = false;
        m_bActivated = false;
        // A value of -1 means no kind yet; the first showing sets Patient.
        m_enResultChoice = -1;
        m_enCurrentType = -1;
        m_dtStartDateTime = StartOfToday();
        m_dtEndDateTime = EndOfToday();
        // A key of 0 matches no sample, so nothing counts as a previous sample yet.
        m_lPrevSampleKey = 0;
        m_sTestFilter.clear();
        // This must come before TakeDisplayFormats, which reads m_objCollabSettings, and that
        // object is set only here.
        TakeRecordObjects();

        m_objFormatter = New<Formatter>();
        TakeDisplayFormats();
        m_objResultTextCollab = New<ResultTextCollab>();

        LoadCaptions();
        ApplyModeColors();
        // Only command buttons with a non-empty Tag get a picture, taken from the image list under
        // that tag.
        for (ControlBase *base : Controls()) {
            auto *button = qobject_cast<SSCommand *>(base);
            if (button && !button->Tag().isEmpty())
                button->setPicture(imglstReviewResults.Picture(button->Tag()));
        }
        // The screen sits just below the toolbar and fills the rest of the screen: with a screen
        // height of 768 and a toolbar height of 40, it is placed at 40 with a height of 728.
        const double dToolBarHeight = SessionToolBar().Height();
        Move(0, dToolBarHeight, Screen::Width(), Screen::Height() - dToolBarHeight);
        SetupResultsLV();
        SetupRefRangesLV();
        SetFontCharset(*this);
    });
}

// The factory gives the four kinds' record objects to m_samples and hands out the other record
// objects; m_steps is taken only after Take so that it steps through those same objects.
void frmReviewResults::TakeRecordObjects()
{
    const auto factory = New<CollabFactory>();
    m_samples.Take(*factory);
    m_objResultsCollab = factory->GetResultsCollab();
    m_objPatRangesCollab = factory->GetPatRangesCollab();
    m_objCtlRangesCollab = factory->GetCtlRangesCollab();
    m_objCollabSettings = factory->GetCollabSettings();
    m_objRatioResultsCollab = factory->GetRatioResultsCollab();
    m_steps = m_samples.Steps();
    // Cleared so that a failure report names no sample from an earlier session.
    m_sCurrentSampleID.clear();
}

// Cancel is never set, so unloading always goes ahead.
void frmReviewResults::Form_Unload(qint16 &Cancel)
{
    Q_UNUSED(Cancel);
    Reported("Form_Unload", [this] {
        // Nothing steps through the record objects once they are closed.
        m_steps = SampleSteps();
        // The steps are dropped before the objects they point at are closed; the dialogs are
        // dropped after the record objects.
        m_objFormatter.reset();
        CloseHeld(m_objCollabSettings);
        CloseHeld(m_objCtlRangesCollab);
        CloseHeld(m_objPatRangesCollab);
        CloseHeld(m_objResultsCollab);
        m_samples.Close();
        DropForm(m_frmSearchCriteriaDialog, this);
        DropForm(m_frmMsgForm, this);
        DropForm(m_frmDateTimeRangeDialog, this);
        m_objResultTextCollab.reset();
        CloseHeld(m_objRatioResultsCollab);
    });
}

// Requires m_objCollabSettings, so it is valid only after TakeRecordObjects; ReadRangeAgain and
// the first showing call it again to pick up newly saved settings.
void frmReviewResults::TakeDisplayFormats()
{
    m_enDateFormat = m_objCollabSettings->DateFormat();
    m_enTimeFormat = m_objCollabSettings->TimeFormat();
    m_enNumberFormat = m_objCollabSettings->NumberFormat();
    m_nResultTextMode = m_objCollabSettings->ResultTextMode();
}

void frmReviewResults::Form_Activate()
{
    Reported("Form_Activate", [this] {
        using namespace ReviewActivation;
        // The step depends on whether the screen has been shown before, which dialog or message is
        // handing the activation back, whether the screen was left, and whether it is enabled.
        const Step step = StepFor({m_bActivated, m_bFromMsgForm, m_bFromDateRangeDialog,
                                   m_bFromSearchDialog, m_bLeftScreen, Enabled()});
        switch (step) {
        case FirstShowing:
            m_bActivated = true;
            TakeDisplayFormats();
            DisplayDateTimeRange();
            // The choice and the current kind start at Patient before the All panel's click runs,
            // so that code sees a real kind rather than -1.
            m_enResultChoice = PatientType;
            m_enCurrentType = PatientType;
            ShowSampleFrame();
            SSpnlResultChoice_Click(AllTypes);
            break;
        // A take-back only clears its flag; nothing is read again for an activation that a closing
        // dialog hands back.
        case TakeBackMessage:
            m_bFromMsgForm = false;
            break;
        case TakeBackRangeDialog:
            m_bFromDateRangeDialog = false;
            break;
        case TakeBackSearchDialog:
            m_bFromSearchDialog = false;
            break;
        case ReadAgain:
            // A return shows the range as it is stored now.
            ReadRangeAgain();
            break;
        case Stay:
            break;
        }
        // Every step except the first showing clears the left-screen mark and returns focus to the
        // results list.
        if (step != FirstShowing) {
            m_bLeftScreen = false;
            SetRRResLVFocus();
        }
        SessionToolBar().SetHelpContext(HelpContext);
    });
}

void frmReviewResults::Form_Deactivate()
{
    using ReviewActivation::Front;
    // The order of the checks decides the class: a form with no active front is Nothing, an
    // always-on-top form is an error screen even if it is one of this screen's dialogs, and
    // message boxes are checked last.
    const Form *front = FormActivation::instance().active();
    Front kind = Front::OtherScreen;
    if (!front)
        kind = Front::Nothing;
    else if (front->AlwaysOnTop())
        kind = Front::ErrorScreen;
    else if (front == m_frmSearchCriteriaDialog || front == m_frmDateTimeRangeDialog)
        kind = Front::OwnDialog;
    else if (qobject_cast<const frmMessage *>(front))
        kind = Front::Message;
    m_bLeftScreen = ReviewActivation::LeavesScreen(kind);
}

// Every date of a year of samples may take a moment on a cold disk: the operator sees it working.
void frmReviewResults::ReadRangeAgain()
{
    const BusyPointer busy;
    // The busy pointer shows for the whole re-read, and the rollback restores m_bReadingAgain to
    // its earlier value even when a step throws.
    const QScopedValueRollback<bool> again(m_bReadingAgain, true);
    // Settings saved on the settings screen meanwhile show from here on.
    TakeDisplayFormats();
    SetRRResLVFocus();
    DisplayDateTimeRange();
    // Clicking the stored panel again re-reads that same choice, from its first sample, in the
    // current range.
    SSpnlResultChoice_Click(qint16(m_enResultChoice));
}

void frmReviewResults::SScmdDateAndTimeRange_Click()
{
    Reported(
        "SScmdDateAndTimeRange_Click",
        [this] {
            // Forms stay disabled while the dialog is open; the undo re-enables them if building
            // the dialog fails.
            EnableForms(false);
            auto *dialog = new frmDateRange;
            // HoldForm keeps the dialog in m_frmDateTimeRangeDialog, which lets Form_Deactivate
            // recognise it as this screen's own dialog.
            HoldForm(m_frmDateTimeRangeDialog, dialog, this);
            connect(dialog, &frmDateRange::SelectionCompleted, this,
                    &frmReviewResults::m_frmDateTimeRangeDialog_SelectionCompleted);
            connect(dialog, &frmDateRange::SelectionCancelled, this,
                    &frmReviewResults::m_frmDateTimeRangeDialog_SelectionCancelled);
            dialog->setDateFormat(m_enDateFormat);
            dialog->setTimeFormat(m_enTimeFormat);
            // With a null end (all dates) the dialog's captions are left as the dialog sets them.
            if (m_dtStartDateTime.isValid() && m_dtEndDateTime.isValid()) {
                dialog->lblFromDate.setCaption(
                    m_objFormatter->FormatDate(m_dtStartDateTime, 1, m_enDateFormat));
                dialog->lblFromTime.setCaption(
                    m_objFormatter->FormatTime(m_dtStartDateTime, m_enTimeFormat));
                dialog->lblToDate.setCaption(
                    m_objFormatter->FormatDate(m_dtEndDateTime, 1, m_enDateFormat));
                dialog->lblToTime.setCaption(
                    m_objFormatter->FormatTime(m_dtEndDateTime, m_enTimeFormat));
            }
            // The dialog is modeless; its answer comes back through the two connected signals.
            dialog->Show(vbModeless);
        },
        [] { EnableForms(true); });
}

void frmReviewResults::m_frmDateTimeRangeDialog_SelectionCompleted(QDateTime &dtStartDateTime,
                                                                   QDateTime &dtEndDateTime,
                                                                   bool &bSelectedAll)
{
    Reported(
        "m_frmDateTimeRangeDialog_SelectionCompleted",
        [&] {
            // The dialog is dropped and the forms re-enabled before the range changes, so the
            // re-read runs with the screen active again.
            DropForm(m_frmDateTimeRangeDialog, this);
            EnableForms(true);
            TakeBackFromDialog(m_bFromDateRangeDialog);
            // Choosing All stores null ends, which stand for all dates.
            if (bSelectedAll) {
                m_dtStartDateTime = QDateTime();
                m_dtEndDateTime = QDateTime();
            } else {
                m_dtStartDateTime = dtStartDateTime;
                m_dtEndDateTime = dtEndDateTime;
            }
            ReadRangeAgain();
        },
        [] { EnableForms(true); });
}

void frmReviewResults::m_frmDateTimeRangeDialog_SelectionCancelled()
{
    Reported(
        "m_frmDateTimeRangeDialog_SelectionCancelled",
        [this] {
            DropForm(m_frmDateTimeRangeDialog, this);
            EnableForms(true);
            TakeBackFromDialog(m_bFromDateRangeDialog);
        },
        [] { EnableForms(true); });
}

void frmReviewResults::DisplayFailed(DisplayCode enCode, const char *sCaller)
{
    // PassOn hands failures on to the caller, while the undo re-enables the forms. A code of Shown
    // does nothing here.
    PassOn(
        "DisplayFailed",
        [&] {
            if (enCode == OperationFailed) {
                ReportError(ReviewError::DisplayFailedNumber,
                            TypeName() + QStringLiteral("::") + QLatin1String(sCaller), QString());
            } else if (enCode == KindEmpty) {
                // Forms stay disabled until the message's button handler re-enables them.
                EnableForms(false);
                auto *box = new frmMessage;
                HoldForm(m_frmMsgForm, box, this);
                connect(box, &frmMessage::ButtonPressed, this,
                        &frmReviewResults::m_frmMsgForm_ButtonPressed);
                box->Display(DialogText(NoSamplesText), MsgButtons::OK, MsgIcon::Exclamation,
                             DialogText(MessageTitleText), false, MessageTimeOut, MsgAnswer::OK);
            }
        },
        [] { EnableForms(true); });
}

void frmReviewResults::m_frmMsgForm_ButtonPressed(qint32 &lResponse)
{
    Q_UNUSED(lResponse);
    Reported(
        "m_frmMsgForm_ButtonPressed",
        [this] {
            // Only the screen's pointer to the box is cleared here; the box itself is not dropped.
            m_frmMsgForm.clear();
            EnableForms(true);
            TakeBackFromDialog(m_bFromMsgForm);
        },
        [] { EnableForms(true); });
}

// The activation a closing dialog gives back is absorbed here and now: the screen takes it
// itself, whether or not the window system would hand it back, so that the next activation is a
// true return to the screen and re-reads.
void frmReviewResults::TakeBackFromDialog(bool &bFromDialog)
{
    // The flag is raised only around SetFocus, so the activation that call causes is sorted as a
    // take-back. Focus is set only when the screen is visible and enabled.
    bFromDialog = true;
    if (Visible() && Enabled())
        SetFocus();
    bFromDialog = false;
}

void frmReviewResults::SScmdClose_Click()
{
    Reported("SScmdClose_Click", [this] {
        // Closing hides the screen rather than unloading it, so its record objects and range stay
        // for the next time it is shown.
        Hide();
        SessionToolBar().ShowHome();
    });
}
