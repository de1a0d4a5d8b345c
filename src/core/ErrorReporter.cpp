/*
 * Sets up the error path: it opens the error input and display channels, gets the error monitor,
 * points it at the errors and language databases named in the settings, and wires the monitor
 * between the two channels. It then makes fresh level 1 and level 2 error screens. Last, it
 * subscribes the monitor to error reports and the screens to the display events. The cookies of
 * those four subscriptions are kept file-wide so that RemoveErrorPathSubscriptions can undo them.
 * Set-up calls that removal first, so a repeated set-up replaces the subscriptions rather than
 * adding a second set. A ComError during set-up is reported through ReportError and not passed on.
 */
#include "core/modMain.h"
#include "core/modMainInternal.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "components/InstrumentSystem.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"

#include <array>

namespace {

constexpr qint32 SubscriptOutOfRange = 9;

// The monitor's language names by language index; 10 is a language without a name.
const std::array<const char *, 11> LanguageNames = {
    "English",           "French",  "German", "Italian",
    "Portuguese",        "Spanish", "Polish", "Turkish",
    "SimplifiedChinese", "Russian", ""};

// The cookies of the error path's subscriptions, kept for the session end.
struct ErrorPathCookies
{
    // Zero means no subscription is held; Unsubscribe skips a zero cookie and leaves every cookie
    // it handles at zero.
    qint32 monitor = 0;
    qint32 level1 = 0;
    qint32 level2 = 0;
    qint32 level2Fatal = 0;
};
ErrorPathCookies s_cookies;

// Maps the system's language index to the monitor's name, e.g. 2 gives "German" and 10 gives an
// empty name. An index below 0 or above 10 goes to RaiseVbError with error 9 before the table is
// read.
QString LanguageName(qint32 nLanguage)
{
    if (nLanguage < 0 || nLanguage >= static_cast<qint32>(LanguageNames.size()))
        RaiseVbError(SubscriptOutOfRange, QStringLiteral("language index %1").arg(nLanguage));
    return QString::fromLatin1(LanguageNames[static_cast<std::size_t>(nLanguage)]);
}

// Resets the cookie even when nothing was unsubscribed, so a second call for the same cookie does
// nothing.
void Unsubscribe(EventChannel &channel, qint32 lEventID, qint32 &cookie)
{
    if (cookie != 0)
        channel.Unsubscribe(lEventID, cookie);
    cookie = 0;
}

} // namespace

void SetupErrorMonitor(const QString &vUser)
{
    try {
        // A second set-up without a session end between must not leave the old screens
        // subscribed.
        RemoveErrorPathSubscriptions();

        const auto channels = New<EventChannelFactory>();
        g_objErrorChannel = channels->GetChannel(1, true, 60);
        g_objErrorDisplayChannel = channels->GetChannel(2, true, 60);
        const auto monitors = New<ErrorMonitorFactory>();
        g_objErrorMonitor = monitors->GetMonitor();

        const auto registry = New<Registry>();
        g_objErrorMonitor->SetErrorsDBPath(registry->Get(Settings::PathToErrorsDB));
        g_objErrorMonitor->SetLanguageDBPath(registry->Get(Settings::PathToLangDB));
        g_objErrorMonitor->SetInputChannel(g_objErrorChannel);
        g_objErrorMonitor->SetOutputChannel(g_objErrorDisplayChannel);

        // The language name below is read from the system's settings, so the system is created
        // here if no one has made it yet.
        if (!g_objSystem)
            g_objSystem = New<InstrumentSystem>();
        g_objErrorMonitor->SetLanguageName(LanguageName(g_objSystem->Settings()->Language));
        g_objErrorMonitor->SetUserID(vUser);

        ReleaseForm(g_frmLevel1Error);
        ReleaseForm(g_frmLevel2Error);
        g_frmLevel1Error = new frmLevel1Error;
        g_frmLevel2Error = new frmLevel2Error;

        // Subscribing comes last, after the monitor and both screens are ready; the level 2 screen
        // receives both the Level2 and the Level2Fatal events.
        s_cookies.monitor =
            g_objErrorChannel->Subscribe(ErrorReportEvent, g_objErrorMonitor->Subscriber());
        s_cookies.level1 =
            g_objErrorDisplayChannel->Subscribe(ErrorDisplayEvent::Level1, g_frmLevel1Error);
        s_cookies.level2 =
            g_objErrorDisplayChannel->Subscribe(ErrorDisplayEvent::Level2, g_frmLevel2Error);
        s_cookies.level2Fatal =
            g_objErrorDisplayChannel->Subscribe(ErrorDisplayEvent::Level2Fatal, g_frmLevel2Error);
    } catch (const ComError &error) {
        ReportError(error.number(), MainTrail(QStringLiteral("SetupErrorMonitor"), error.source()),
                    QString());
    }
}

// Each channel is unsubscribed only if it still exists. All four cookies are cleared at the end
// either way, so the next set-up starts from zero.
void RemoveErrorPathSubscriptions()
{
    if (g_objErrorChannel)
        Unsubscribe(*g_objErrorChannel, ErrorReportEvent, s_cookies.monitor);
    if (g_objErrorDisplayChannel) {
        Unsubscribe(*g_objErrorDisplayChannel, ErrorDisplayEvent::Level1, s_cookies.level1);
        Unsubscribe(*g_objErrorDisplayChannel, ErrorDisplayEvent::Level2, s_cookies.level2);
        Unsubscribe(*g_objErrorDisplayChannel, ErrorDisplayEvent::Level2Fatal,
                    s_cookies.level2Fatal);
    }
    // Cookies of a channel that was dropped name nothing any more.
    s_cookies = {};
}
