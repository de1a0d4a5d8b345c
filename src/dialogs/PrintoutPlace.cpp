/*
 * Tells the operator where a printout went, through a modal-looking message box shown while the
 * screens are held.
 */
#include "dialogs/PrintoutPlace.h"

#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "session/ScreenHelpers.h"

#include <QDir>

namespace {
constexpr qint32 SavedAsPdfText = 5325;
} // namespace

void ShowPrintoutPlace(const QString &sPdfFile)
{
    // An empty path means a printer took the job, so nothing is shown.
    if (sPdfFile.isEmpty())
        return;
    const ScreensHeld held;
    auto *box = new frmMessage;
    box->Display(DialogText(SavedAsPdfText).arg(QDir::toNativeSeparators(sPdfFile)), MsgButtons::OK,
                 MsgIcon::Information, QString(), true, 0, MsgAnswer::OK);
}
