#pragma once

// What the files of the shared module share among themselves; screens use modMain.h.

#include "components/ComError.h"
#include "components/Registry.h"
#include "platform/controls/VbError.h"

#include <memory>

class EventChannel;
class StringTable;

// The object a step needs; error 91 naming it when it is missing.
template <typename T> T &Required(const std::shared_ptr<T> &object, const char *what)
{
    if (!object)
        RaiseVbError(VbError::ObjectNotSet, QString::fromLatin1(what));
    return *object;
}

// A setting the session cannot use: error MainError::InvalidSetting whose description names
// the setting, its value and what it must be.
[[noreturn]] void RaiseInvalidSetting(const RegistrySetting &setting, const QString &value,
                                      const QString &expected);
// The addition of a failure's report: empty, except for a setting that is not valid, which it
// names, as the operator cannot find it otherwise.
QString FailureAddition(const ComError &error);

// Removes the subscriptions of the error monitor and the error screens from channels 1 and 2,
// where those channels exist.
void RemoveErrorPathSubscriptions();

// The status screens on channel 7, subscribed in the session start's order and removed in the
// session end's order from the channel they were subscribed to, where it still exists.
void SubscribeStatusScreens(const std::shared_ptr<EventChannel> &channel);
void UnsubscribeStatusScreens();

// A process id kept in the settings; a missing or unreadable value is no process.
qint64 StoredProcessID(const RegistrySetting &setting);
// Ends the export program an earlier run left under that id; an id that now names another
// program is left alone.
void TerminateExportProgram(qint64 lProcessID);

// The session end. A start that fails on an error is undone with it too: such a start has not
// said whether the last session ended in order, so it keeps RECOVERY_MODE, and it reports no
// end of a session whose start it did not report.
struct SessionEndOptions
{
    bool writeRecoveryMode = true;
    bool reportSessionEnd = true;
};
void EndSession(const SessionEndOptions &options);
