/*
 * Opens the report template editor and restores the factory template. m_objEditReport is set while
 * an editor is open: a second edit click only activates it, restore is refused, and the editor's
 * FinishEditing signal releases it.
 */
#include "configuration/frmConfiguration.h"

#include "components/ComponentRegistry.h"
#include "components/EditReport.h"
#include "components/Registry.h"
#include "configuration/TemplateFiles.h"
#include "dialogs/DialogTexts.h"
#include "session/SessionObjects.h"

#include <QFileInfo>

namespace {
constexpr qint32 NoFolderText = 584;
constexpr qint32 NoFactoryCopyText = 583;
constexpr qint32 RestoredText = 447;
constexpr qint32 EditorOpenText = 2710;
// The path or file access error.
constexpr qint32 PathFileAccessError = 75;
} // namespace

void frmConfiguration::SScmdReportEdit_Click()
{
    Reported("SScmdReportEdit_Click", [this] {
        if (m_objEditReport) {
            m_objEditReport->Activate();
            return;
        }
        // Without a reports folder, no editor is created.
        if (New<Registry>()->Get(Settings::PathToReports).isEmpty()) {
            Display_Message(DialogText(NoFolderText), MsgIcon::Exclamation);
            return;
        }
        m_objEditReport = New<EditReport>();
        // Queued, so the release runs from the event loop after the editor's signal has returned,
        // not inside it.
        connect(m_objEditReport.get(), &EditReport::FinishEditing, this,
                &frmConfiguration::m_objEditReport_FinishEditing, Qt::QueuedConnection);
    });
}

void frmConfiguration::m_objEditReport_FinishEditing()
{
    // Disconnected before the release, so nothing more from this editor reaches the form.
    disconnect(m_objEditReport.get(), nullptr, this, nullptr);
    m_objEditReport.reset();
}

void frmConfiguration::SScmdReportRestore_Click()
{
    Reported("SScmdReportRestore_Click", [this] {
        // The editor would write its text back over the restored template.
        if (m_objEditReport) {
            Display_Message(DialogText(EditorOpenText), MsgIcon::Exclamation);
            return;
        }
        const QString sFolder = New<Registry>()->Get(Settings::PathToReports);
        if (sFolder.isEmpty()) {
            Display_Message(DialogText(NoFolderText), MsgIcon::Exclamation);
            return;
        }
        // The factory copy is checked first so that its absence gets its own message; a failed
        // replacement then raises PathFileAccessError with a plain-text addition.
        if (!QFileInfo::exists(TemplateFiles::FactoryCopyPath(sFolder, g_nLanguage))) {
            Display_Message(DialogText(NoFactoryCopyText), MsgIcon::Exclamation);
            return;
        }
        if (!TemplateFiles::RestoreFactoryCopy(sFolder, g_nLanguage))
            throw ComError(PathFileAccessError, QString(),
                           QStringLiteral("The template could not be replaced."));
        Display_Message(DialogText(RestoredText), MsgIcon::Information);
    });
}
