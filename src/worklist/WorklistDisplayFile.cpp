// The worklist file panel: the operator picks drive, folder and name, and the whole worklist is
// saved to that file or the file's entries are added to the worklist.
#include "worklist/frmWorklistDisplay.h"

#include "components/ComponentRegistry.h"
#include "components/WorklistErrors.h"
#include "components/WorklistExport.h"
#include "components/WorklistImport.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/StorageVolumes.h"
#include "platform/controls/VbError.h"
#include "session/ScreenHelpers.h"
#include "worklist/WorklistDisplayTrail.h"
#include "worklist/WorklistEntryHandOff.h"
#include "worklist/WorklistFileError.h"
#include "worklist/WorklistFileExport.h"
#include "worklist/WorklistFileImport.h"
#include "worklist/WorklistFileName.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

// These are the values m_lPanelMode takes while the file panel is open. SScmdOpenSave_Click saves
// only when the mode is SavePanel and loads otherwise, and Display_Wait_Panel picks its caption by
// the same two values.
constexpr qint32 SavePanel = 1;
constexpr qint32 ImportPanel = 2;

// Each of these numbers is a key handed to DialogText for the message shown; none is used as a
// count.
constexpr qint32 DriveNotReadyText = 409;
constexpr qint32 DiskFullText = 217;
// Names the file, folder and ".txt" included, so the operator can find it.
constexpr qint32 SavedAsText = 5953;
constexpr qint32 NothingToLoadText = 232;
constexpr qint32 NotWorklistFileText = 494;
constexpr qint32 SavingText = 482;
constexpr qint32 LoadingText = 264;
constexpr qint32 NotSavedText = 2474;
constexpr qint32 NoNameText = 2494;
constexpr qint32 NoSuchFileText = 2495;

// The pause that keeps the loading notice up before the entries are read.
constexpr float LoadingPause = 2;

// Errors of a file that cannot be written or read as a worklist file: the operator is told, the
// panel stays open and nothing has changed.
bool IsFileRefusal(const ComError &error)
{
    using namespace WorklistFileError;
    // The trail of the screen's procedures follows the source.
    if (error.source().section(u'|', 0, 0) != Source())
        return false;
    // Only these numbers count as refusals. Any other number, or any error from another source,
    // makes SScmdOpenSave_Click rethrow it.
    switch (error.number()) {
    case Overflow:
    case SubscriptOutOfRange:
    case TypeMismatch:
    case FileAccess:
    case WorklistError::ValueNotWritable:
    case WorklistError::LoadRefused:
        return true;
    default:
        return false;
    }
}

} // namespace

// Setting the folder list to the chosen drive is what can fail when the drive is not ready.
void frmWorklistDisplay::drvList_Change()
{
    DisplayReported("drvList_Change", [this] {
        const QString sDrive = drvList.Drive();
        try {
            DirList.setPath(sDrive);
        } catch (const ComError &error) {
            // Only DeviceUnavailable is handled here; any other error from setting the path goes
            // on to DisplayReported.
            if (error.number() != VbError::DeviceUnavailable)
                throw;
            // With no question pending, the answer to this message runs nothing more in
            // m_frmMsgForm_ButtonPressed.
            m_question = Question::None;
            Display_Message(DialogText(DriveNotReadyText) + QStringLiteral(" ") + sDrive +
                                QStringLiteral("."),
                            MsgButtons::OK, MsgIcon::Exclamation, false, 0, MsgAnswer::OK);
            // Back to the drive of the current directory, unless that is the drive that failed:
            // trying it again would fail again for ever.
            const std::optional<StorageVolume> current =
                VolumeOfPath(CurrentStorageVolumes().volumes(), QDir::currentPath());
            // If no volume holds the current directory, the drive list is left on the drive that
            // failed.
            if (current && current->rootPath != sDrive)
                drvList.setDrive(current->rootPath);
        }
    });
}

void frmWorklistDisplay::DirList_Change()
{
    // A new folder refills the file list; it shows only .txt files, from the pattern set in
    // LayOutControls.
    FilList.setPath(DirList.Path());
}

void frmWorklistDisplay::FilList_Click()
{
    // Picking a file copies its name into the box that SScmdOpenSave_Click reads.
    txtFileName.setText(FilList.FileName());
}

void frmWorklistDisplay::SScmdOpenSave_Click()
{
    DisplayReported("SScmdOpenSave_Click", [this] {
        // A blank or refused name stops here with a notice, before any file is touched, and the
        // panel stays open.
        const WorklistFileName name(txtFileName.Text());
        if (name.status() == WorklistFileName::Status::Blank) {
            ShowNotice(NoNameText);
            return;
        }
        if (name.status() == WorklistFileName::Status::Refused) {
            ShowNotice(WorklistFileName::RefusedText);
            return;
        }
        const bool bSaving = m_lPanelMode == SavePanel;
        const QString sPath = name.pathIn(FilList.Path());
        bool bDone = false;
        try {
            // Both methods return true only when the work is done. A false, for instance while the
            // overwrite question waits, leaves the panel open.
            bDone = bSaving ? Export_Worklist(sPath) : Import_Worklist(sPath);
        } catch (const ComError &error) {
            if (!IsFileRefusal(error))
                throw;
            // On a save, a value the export could not write gets its own text and any other
            // refusal gets NotSavedText. On a load, every refusal gets the not-loaded text. Each
            // text is followed by the error's description.
            const bool bValueRefused = error.number() == WorklistError::ValueNotWritable;
            ShowFileRefusal(bSaving
                                ? (bValueRefused ? WorklistFileError::NotSavedText : NotSavedText)
                                : WorklistFileError::NotLoadedText,
                            error.description());
        }
        // After a refusal bDone stays false, so the operator can try another name.
        if (bDone)
            Close_Panel();
    });
}

void frmWorklistDisplay::ShowFileRefusal(qint32 lText, const QString &sDescription)
{
    m_question = Question::None;
    Display_Message(DialogText(lText) + QStringLiteral("\n") + sDescription, MsgButtons::OK,
                    MsgIcon::Exclamation, false, 0, MsgAnswer::OK);
}

void frmWorklistDisplay::SScmdCancelOpenSave_Click()
{
    DisplayReported("SScmdCancelOpenSave_Click", [this] { Close_Panel(); });
}

bool frmWorklistDisplay::Export_Worklist(const QString &sPath)
{
    return DisplayPassOn("Export_Worklist", [&] {
        Display_Wait_Panel(true, SavePanel);
        try {
            // The confirmation holds for the file it was given for only.
            const bool bConfirmed = m_bOverwriteFile && m_sConfirmedPath == sPath;
            // The path asked about is remembered. A Yes sets m_bOverwriteFile and calls
            // SScmdOpenSave_Click again, which comes back here with bConfirmed true.
            if (QFileInfo::exists(sPath) && !bConfirmed) {
                Display_Wait_Panel(false, SavePanel);
                m_bOverwriteFile = false;
                m_sConfirmedPath = sPath;
                m_question = Question::OverwriteFile;
                Display_Message(DialogText(OverwriteQuestionText), MsgButtons::YesNo,
                                MsgIcon::Question, false, 0, MsgAnswer::No);
                return false;
            }
            const WorklistEntryRecords records = EntryScreen().Records();
            WorklistFileExport(*New<WorklistExport>(), records.patients, records.controls,
                               records.adjustors, records.verifiers)
                .save(sPath, SessionFormatter());
        } catch (const ComError &error) {
            // The wait panel is hidden before the error is checked, so a rethrown error does not
            // leave it up.
            Display_Wait_Panel(false, SavePanel);
            // Only a DiskFull error from the file-error source becomes a notice. In that case the
            // overwrite confirmation is kept.
            if (error.source() != WorklistFileError::Source() ||
                error.number() != WorklistFileError::DiskFull)
                throw;
            ShowNotice(DiskFullText);
            return false;
        }
        // The confirmation is cleared after a save, so a later save over the same file asks again.
        m_bOverwriteFile = false;
        m_sConfirmedPath.clear();
        Display_Wait_Panel(false, SavePanel);
        m_question = Question::None;
        // The path is shown with the platform's separators.
        Display_Message(DialogText(SavedAsText).arg(QDir::toNativeSeparators(sPath)),
                        MsgButtons::OK, MsgIcon::Information, false, 0, MsgAnswer::OK);
        return true;
    });
}

bool frmWorklistDisplay::Import_Worklist(const QString &sPath)
{
    return DisplayPassOn("Import_Worklist", [&] {
        // A missing file is refused before the wait panel shows, and the message names the path.
        if (!QFileInfo::exists(sPath)) {
            ShowFileRefusal(NoSuchFileText, QDir::toNativeSeparators(sPath));
            return false;
        }
        Display_Wait_Panel(true, ImportPanel);
        // FileMissing reaches the plain false at the end, with no message of its own.
        WorklistFileImport::Result result = WorklistFileImport::Result::FileMissing;
        try {
            const WorklistEntryRecords records = EntryScreen().Records();
            result = WorklistFileImport(SessionFormatter(), records.adjustorDefinitions,
                                        records.controlDefinitions, *New<WorklistImport>())
                         .load(sPath, [this] { Pause_Program(LoadingPause); });
            // Only a load that added entries rebuilds the list.
            if (result == WorklistFileImport::Result::Added)
                Refresh_Worklist();
        } catch (const ComError &) {
            // The wait panel is hidden before rethrowing, so the screen is not left disabled
            // behind it.
            Display_Wait_Panel(false, ImportPanel);
            throw;
        }
        Display_Wait_Panel(false, ImportPanel);
        switch (result) {
        case WorklistFileImport::Result::Added:
            return true;
        case WorklistFileImport::Result::NothingToLoad:
            ShowNotice(NothingToLoadText, MsgIcon::Information);
            return false;
        case WorklistFileImport::Result::NotWorklistFile:
            ShowNotice(NotWorklistFileText);
            return false;
        case WorklistFileImport::Result::FileMissing:
            break;
        }
        return false;
    });
}

void frmWorklistDisplay::Display_Wait_Panel(bool bShow, qint32 lKind)
{
    DisplayPassOn("Display_Wait_Panel", [&] {
        // While the wait panel shows, the file panel is disabled, so its buttons cannot start a
        // second save or load. ZOrder(0) brings the wait panel to the front before it shows.
        SSpnlImportExport.setEnabled(!bShow);
        if (bShow) {
            SSpnlWait.setCaption(DialogText(lKind == ImportPanel ? LoadingText : SavingText));
            SSpnlWait.ZOrder(0);
        }
        SSpnlWait.setVisible(bShow);
    });
}

void frmWorklistDisplay::Pause_Program(float sngSeconds)
{
    // m_pause takes whole seconds: std::lround makes 2 stay 2 and 2.5 become 3, since halves round
    // away from zero.
    DisplayPassOn("Pause_Program", [&] { m_pause(static_cast<qint16>(std::lround(sngSeconds))); });
}
