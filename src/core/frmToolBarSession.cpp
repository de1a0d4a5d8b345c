// The toolbar's log-off, mode switch and the answers to its questions and to the QC chooser.
// The questions are modeless: each answer runs the log-off or the switch again from its start,
// and the answer flags skip what was asked already.
#include "core/frmToolBar.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "components/SessionChecks.h"
#include "core/OtherPrograms.h"
#include "core/frmDummy.h"
#include "core/frmStartup.h"
#include "core/modMain.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/PrintoutPlace.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "qc/frmControlEntry.h"
#include "qc/frmQCChoice.h"
#include "session/HeldForm.h"

#include <utility>

namespace {

// Session-end check kinds, asked in this order at log-off; kind 1 alone before a switch.
constexpr qint32 EndCheckKind1 = 1;
constexpr qint32 EndCheckKind0 = 0;
constexpr qint32 EndCheckKind2 = 2;

constexpr qint32 LogOffKind1Text = 1200;
// Kind 0's question says what was reported, by the gravest of it.
constexpr std::pair<SessionEndCheck::Reported, qint32> LogOffKind0Texts[] = {
    {SessionEndCheck::Errors, 179},
    {SessionEndCheck::Warnings, 5954},
    {SessionEndCheck::Notes, 5955},
};
// Kind 2's question says how many entries are on the instrument.
constexpr qint32 LogOffKind2Text = 181;
constexpr qint32 LogOffKind2OneEntryText = 5961;
constexpr qint32 SwitchCheckText = 558;
constexpr qint32 SwitchNoticeText = 213;
constexpr qint32 SwitchFailedText = 1319;

constexpr qint32 QCGraphsHelpContext = 29;

} // namespace

// Compares nGravest with each Reported value in table order and returns the paired text number;
// with Warnings as the gravest, the second pair matches.
qint32 frmToolBar::Kind0Question(qint32 nGravest)
{
    for (const auto &[reported, lText] : LogOffKind0Texts) {
        if (reported == nGravest)
            return lText;
    }
    // Whatever the check calls them, they were reported as errors.
    return LogOffKind0Texts[0].second;
}

QString frmToolBar::Kind2Question(qint32 nEntries)
{
    // Exactly one entry gets its own text without a count; any other count, 0 included, fills the
    // lowest-numbered placeholder of the general text, so 3 entries puts 3 there.
    return nEntries == 1 ? DialogText(LogOffKind2OneEntryText)
                         : DialogText(LogOffKind2Text).arg(nEntries);
}

// Looks the question's text up by number and asks it as the string overload does.
void frmToolBar::AskQuestion(Question question, qint32 lText, qint32 nButtons, qint32 nIcon,
                             qint32 nDefault_Response)
{
    AskQuestion(question, DialogText(lText), nButtons, nIcon, nDefault_Response);
}

void frmToolBar::AskQuestion(Question question, const QString &sText, qint32 nButtons, qint32 nIcon,
                             qint32 nDefault_Response)
{
    // The question must be recorded before the message appears, because the answer handler routes
    // the pressed button by m_question and clears it once handled.
    m_question = question;
    Display_Message(sText, nButtons, nIcon, QString(), false, 0, nDefault_Response);
}

// Each call walks the checks in order and stops at the first one that is still pending and not yet
// answered: it asks that question and returns. Each answer calls this method again, so a log-off
// that needs all three questions runs here four times before LogOffNow.
void frmToolBar::mnuLogOff_Click()
{
    try {
        // Only a Yes sets this flag, so after a No the next log-off asks kind 1 again.
        if (!m_bEndCheck1Answered && EndCheck().CheckPending(EndCheckKind1)) {
            AskQuestion(Question::LogOffKind1, LogOffKind1Text, MsgButtons::YesNo,
                        MsgIcon::Question, MsgAnswer::No);
            return;
        }
        if (!m_bEndCheck0Answered && EndCheck().CheckPending(EndCheckKind0)) {
            AskQuestion(Question::LogOffKind0, Kind0Question(EndCheck().GravestReported()),
                        MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No);
            return;
        }
        if (!m_bEndCheck2Answered && EndCheck().CheckPending(EndCheckKind2)) {
            AskQuestion(Question::LogOffKind2, Kind2Question(EndCheck().EntriesInProcess()),
                        MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No);
            return;
        }
        // Reached only when no unanswered check is pending; the start-up screen appears after the
        // session is torn down and then runs its backup.
        LogOffNow();
        DefaultInstance<frmStartup>().Show();
        DefaultInstance<frmStartup>().PerformBackup();
    } catch (const ComError &error) {
        // As a top-level handler it reports the failure itself rather than rethrowing.
        ReportFailure(error, QStringLiteral("mnuLogOff_Click"));
    }
}

// The export program is closed and the end-check object released before the forms are unloaded and
// ShutDown ends the session.
void frmToolBar::LogOffNow()
{
    CloseExportProgram();
    m_objSessionEndCheck.reset();
    UnloadAllForms();
    ShutDown();
}

void frmToolBar::mnuStandard_Click()
{
    try {
        Perform_Switch(Session::StandardMode);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("mnuStandard_Click"));
    }
}

void frmToolBar::mnuKestrin_Click()
{
    try {
        Perform_Switch(Session::KestrinMode);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("mnuKestrin_Click"));
    }
}

// nMode is the mode to start; when an answer resumes the switch, the answer handler passes the
// mode opposite to the current session's.
void frmToolBar::Perform_Switch(qint32 nMode)
{
    try {
        // Only check kind 1 is asked before a switch, and it is tracked by a flag separate from
        // the log-off one.
        if (!m_bSwitchCheckAnswered && EndCheck().CheckPending(EndCheckKind1)) {
            AskQuestion(Question::SwitchCheck, SwitchCheckText, MsgButtons::YesNo,
                        MsgIcon::Question, MsgAnswer::No);
            return;
        }
        // The notice offers only OK and is shown once per toolbar object, since its answer sets
        // m_bSwitchNoticeShown and this file never clears it.
        if (!m_bSwitchNoticeShown) {
            AskQuestion(Question::SwitchNotice, SwitchNoticeText, MsgButtons::OK,
                        MsgIcon::Exclamation, MsgAnswer::OK);
            return;
        }
        CloseExportProgram();
        m_objSessionEndCheck.reset();
        UnloadAllForms();
        // frmDummy is the only form shown between unloading the forms and RunTessaryn's return,
        // and it is unloaded whether or not the start succeeded.
        DefaultInstance<frmDummy>().Show();
        ShutDown();
        // bSilent is passed as true; a true result means the session in nMode started and its
        // toolbar is shown, while false falls back to the start-up screen as a log-off does.
        const bool bStarted = RunTessaryn(nMode, true);
        DefaultInstance<frmDummy>().Unload();
        if (bStarted) {
            DefaultInstance<frmToolBar>().Show();
            return;
        }
        DefaultInstance<frmStartup>().Show();
        DefaultInstance<frmStartup>().PerformBackup();
        // This window is unloaded: the toolbar object of the next session hears the answer,
        // which only enables the forms again.
        DefaultInstance<frmToolBar>().AskQuestion(Question::None, SwitchFailedText, MsgButtons::OK,
                                                  MsgIcon::Exclamation, MsgAnswer::OK);
    } catch (const ComError &error) {
        // Unlike the click handlers, this adds the form's name and its own to the trail and
        // rethrows, leaving the report to the menu or answer handler that called it.
        throw error.withTrail(Name(), QStringLiteral("Perform_Switch"));
    }
}

void frmToolBar::m_frmMsgForm_ButtonPressed(qint32 &nButton)
{
    try {
        // Only Yes counts as yes; OK, No or any other button is taken as no.
        const bool bYes = nButton == MsgAnswer::Yes;
        bool bLogOffGoesOn = false;
        bool bSwitchGoesOn = false;
        switch (m_question) {
        case Question::LogOffKind1:
            if (bYes)
                ShowPrintoutPlace(EndCheck().Perform(EndCheckKind1));
            m_bEndCheck1Answered = bYes;
            bLogOffGoesOn = bYes;
            break;
        case Question::LogOffKind0:
            if (bYes)
                ShowPrintoutPlace(EndCheck().Perform(EndCheckKind0));
            // Kind 0 lets the log-off go on whichever button was pressed; a Yes first performs the
            // check and shows where its printout goes.
            m_bEndCheck0Answered = true;
            bLogOffGoesOn = true;
            break;
        case Question::LogOffKind2:
            // Yes keeps the session, so that the entries on the instrument finish; the next
            // log-off asks again while any are left.
            m_bEndCheck2Answered = !bYes;
            bLogOffGoesOn = !bYes;
            break;
        case Question::SwitchCheck:
            if (bYes)
                ShowPrintoutPlace(EndCheck().Perform(EndCheckKind1));
            // As with kind 1 at log-off, a No leaves the flag unset and stops the switch.
            m_bSwitchCheckAnswered = bYes;
            bSwitchGoesOn = bYes;
            break;
        case Question::SwitchNotice:
            m_bSwitchNoticeShown = true;
            bSwitchGoesOn = true;
            break;
        case Question::None:
            break;
        }
        // Cleared before resuming, because the resumed log-off or switch may record its next
        // question here.
        m_question = Question::None;
        // EnableForms runs whenever the log-off does not resume: after every switch answer, after
        // Question::None, and after a No that stops the log-off.
        if (bLogOffGoesOn)
            mnuLogOff_Click();
        else
            EnableForms(true);
        // The target is recomputed from the current session: Standard goes to Kestrin and any
        // other mode goes to Standard, so a Kestrin session resumes with StandardMode.
        if (bSwitchGoesOn)
            Perform_Switch(New<Session>()->Mode() == Session::StandardMode ? Session::KestrinMode
                                                                           : Session::StandardMode);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("m_frmMsgForm_ButtonPressed"));
    }
}

void frmToolBar::m_frmQCChoice_ButtonPressed(qint32 &enButton)
{
    try {
        switch (enButton) {
        case frmQCChoice::ControlEntry: {
            // Both flags are cleared before Show, so frmControlEntry activates below the toolbar
            // and hands it its help topic.
            MarkCurrentButton(QCButton);
            frmControlEntry &entry = DefaultInstance<frmControlEntry>();
            entry.m_bFromStartupScreen = false;
            entry.m_bPreventControlDataRefresh = false;
            entry.Show();
            break;
        }
        case frmQCChoice::Graphs:
            StartOrActivateQCGraphs();
            break;
        default:
            // Any other button restores the help topic kept in m_lSavedHelpContext.
            cdlHelp.setHelpContext(m_lSavedHelpContext);
            break;
        }
        // The chooser is dropped after any button whose handling did not throw.
        DropForm(m_frmQCChoice, this);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("m_frmQCChoice_ButtonPressed"));
    }
}

void frmToolBar::StartOrActivateQCGraphs()
{
    // When the graphs program is started or brought forward, help moves to the graphs topic;
    // otherwise help goes back to the saved topic and a message names the missing program.
    if (OtherPrograms::StartOrActivateQCGraphs()) {
        cdlHelp.setHelpContext(QCGraphsHelpContext);
        return;
    }
    cdlHelp.setHelpContext(m_lSavedHelpContext);
    // Cleared so that the OK on this message resumes nothing and only enables the forms again.
    m_question = Question::None;
    Display_Message(OtherPrograms::NoProgramText(Settings::PathToQCExe), MsgButtons::OK,
                    MsgIcon::Exclamation, QString(), false, 0, MsgAnswer::OK);
}
