// The toolbar's side of the export program: created at the toolbar's load, shown below the
// toolbar by Export Results, closed at log-off, mode switch and unload.
#include "core/frmToolBar.h"

#include "components/ComponentRegistry.h"
#include "components/DataExport.h"
#include "components/MainErrors.h"
#include "components/Session.h"
#include "core/modMain.h"
#include "dialogs/DialogTexts.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// The export window's back color follows the session mode. Standard mode uses the first color, and
// every other mode uses the second.
constexpr OleColor StandardModeColor = 0xBDF2ED;
constexpr OleColor KestrinModeColor = 0xB7A6CC;
constexpr qint32 ExportWindowTitleText = 302;
constexpr qint32 ExportHelpContext = 48;

// These forms stay on view when the export window is shown.
const QStringList FormsKeptOnView = {QStringLiteral("frmToolBar"), QStringLiteral("frmLevel2Error"),
                                     QStringLiteral("frmLevel1Error")};

} // namespace

qint32 frmToolBar::ExportBackColor()
{
    return New<Session>()->Mode() == Session::StandardMode ? StandardModeColor : KestrinModeColor;
}

// All four of the program's events are handled by the toolbar. CreateExportProgram runs at load,
// and again from mnuExport_Click after a close.
void frmToolBar::CreateExportProgram()
{
    m_objDataExport = New<DataExportServer>();
    DataExportServer *exportProgram = m_objDataExport.get();
    connect(exportProgram, &DataExportServer::CloseButtonClicked, this,
            &frmToolBar::m_objDataExport_CloseButtonClicked);
    connect(exportProgram, &DataExportServer::ExportFormEnabled, this,
            &frmToolBar::m_objDataExport_ExportFormEnabled);
    connect(exportProgram, &DataExportServer::FatalError, this,
            &frmToolBar::m_objDataExport_FatalError);
    connect(exportProgram, &DataExportServer::DisplayHelpMenu, this,
            &frmToolBar::m_objDataExport_DisplayHelpMenu);
}

void frmToolBar::CloseExportProgram()
{
    // Calling this a second time does nothing, because the first call already left m_objDataExport
    // empty.
    if (!m_objDataExport)
        return;
    // The program may be the one whose event is running now: it ends once that event is over.
    std::shared_ptr<DataExportServer> exportProgram = std::move(m_objDataExport);
    // Disconnecting first stops the closing program's events from reaching the toolbar.
    exportProgram->disconnect(this);
    exportProgram->CloseExport();
    // The lambda holds a copy of the pointer until the queued call runs, so the object outlives
    // the event that may be running from it now.
    QTimer::singleShot(0, qApp, [exportProgram] {});
}

void frmToolBar::mnuExport_Click()
{
    try {
        // After a log-off, a mode switch or a fatal error closed the program, a new one is created
        // here.
        if (!m_objDataExport)
            CreateExportProgram();
        const std::shared_ptr<DataExportServer> exportProgram = m_objDataExport;
        exportProgram->ShowExport(static_cast<qint32>(Height()), ExportBackColor(), g_objFormatter,
                                  g_objStringTable, false);
        // A FatalError raised during ShowExport sets the flag. The flag is cleared here, and the
        // rest is skipped, because the program is already closed and Home is shown.
        if (m_bExportFailed) {
            m_bExportFailed = false;
            return;
        }
        const QString sExportTitle = DialogText(ExportWindowTitleText);
        const Form *exportWindow = nullptr;
        // The export window is found by its caption equal to the title text, and the last match
        // wins.
        for (Form *form : Forms()) {
            if (form != this && form->Caption() == sExportTitle) {
                form->ZOrder(1);
                exportWindow = form;
            }
        }
        // Every other form is hidden, except the toolbar and the two error forms.
        for (Form *form : Forms()) {
            if (form != exportWindow && !FormsKeptOnView.contains(form->Name()))
                form->Hide();
        }
        Reset_Buttons();
        // No button is marked, so the Help button shows the export topic.
        cdlHelp.setHelpContext(ExportHelpContext);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("mnuExport_Click"));
    }
}

void frmToolBar::m_objDataExport_CloseButtonClicked()
{
    // Closing the export window acts like a press of Home.
    SScmdToolBar_Click(HomeButton);
}

void frmToolBar::m_objDataExport_ExportFormEnabled(bool bValue)
{
    try {
        EnableForms(bValue);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("m_objDataExport_ExportFormEnabled"));
    }
}

void frmToolBar::m_objDataExport_FatalError(qint32 lNum, const QString &sSrc, const QString &sAdd)
{
    try {
        // The trail joins the program's details. For example, the source X, number 5 and added
        // text Y become "X(5: Y)".
        ReportError(MainError::ExportFatalError,
                    sSrc + QStringLiteral("(%1: ").arg(lNum) + sAdd + QStringLiteral(")"),
                    QString());
        m_bExportFailed = true;
        CloseExportProgram();
        SScmdToolBar_Click(HomeButton);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("m_objDataExport_FatalError"));
    }
}

void frmToolBar::m_objDataExport_DisplayHelpMenu(qint32 HelpID)
{
    try {
        ShowHelp(HelpID);
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("m_objDataExport_DisplayHelpMenu"));
    }
}
