#include "ProgramStart.h"
#include "StopSignal.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "core/frmStartup.h"
#include "core/modMain.h"
#include "platform/RegisterPlatform.h"
#include "platform/controls/AfterFirstWindow.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/FontsAhead.h"
#include "platform/controls/Form.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// The latest the read of every page behind the start begins, drawn or not.
constexpr int CheckAtTheLatestMs = 2000;

void ShowStartError(const QString &text)
{
    QMessageBox::critical(nullptr, QStringLiteral("TESSARYN"), text);
}

// The program lives for as long as a screen is loaded, or the message it ends with is on view:
// once the event loop goes idle with neither (after the fatal end has unloaded them all), it
// ends.
void EndWhenNoScreenIsLoaded()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                     QCoreApplication::instance(), [] {
                         if (Forms().isEmpty() && !QApplication::activeModalWidget())
                             QCoreApplication::quit();
                     });
}

// The check of every page, which ran behind the start, refused the database: nothing was written
// to it since. The session ends with what waited to be written kept, then the program as a start
// that refused the file at once does.
void TellRefusedDatabaseAndEnd(const QString &refusal)
{
    const QString kept =
        QStringLiteral("\n\nThe session has ended. What the instrument sent in it waits in the "
                       "journal of received lines in the data folder, its finished samples named "
                       "in unfiled-results.txt there, and the session's events are kept beside "
                       "it: a start on a sound database stores them.");
    ShowStartError(EndForRefusedDatabase() ? refusal + kept : refusal);
    QCoreApplication::exit(1);
}

} // namespace

bool StartProgram()
{
    // Heard from the start on: a stop during the start ends what has started so far.
    OnStopSignal(&EndForSystemStop);
    frmStartup::ReadPictureAhead();
    const std::future<void> fonts = ReadFontsAhead();
    RegisterPlatformComponents();

    // Unreadable settings stop the start here, with their own message.
    // The start-up screen is built, not yet loaded, while the database file is looked at; its
    // pages are read while the operator logs in, once the first window has drawn itself, so that
    // the read takes neither the disk nor a core from that window.
    QStringList notices;
    const QString databaseProblem = OpenDatabaseFromSettings(
        [] { DefaultInstance<frmStartup>(); }, &notices, &TellRefusedDatabaseAndEnd,
        [](const std::function<void()> &check) {
            AfterFirstWindow([check] {
                check();
                return std::future<void>();
            });
            // A first window never drawn (a screen locked as the program starts) would hold every
            // write back: the read begins after a while whatever the screen does.
            QTimer::singleShot(CheckAtTheLatestMs, QCoreApplication::instance(), check);
        });
    if (!databaseProblem.isEmpty()) {
        ShowStartError(databaseProblem);
        return false;
    }
    // Settings that cannot be written: the program goes on with them in memory; shipped files
    // that could not be copied: it goes on without them.
    notices.prepend(New<Registry>()->LastError());
    for (const QString &notice : notices) {
        if (!notice.isEmpty())
            ShowStartError(notice);
    }

    try {
        Main();
    } catch (const ComError &error) {
        ShowStartError(QStringLiteral("%1:  %2").arg(error.number()).arg(error.description()));
        return false;
    }
    // Without the start-up screen (a second copy of the program) there is nothing to run.
    if (Forms().isEmpty())
        return false;
    EndWhenNoScreenIsLoaded();
    return true;
}
