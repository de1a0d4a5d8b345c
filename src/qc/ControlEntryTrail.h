#pragma once

#include "components/ComError.h"
#include "components/StringTable.h"
#include "session/SessionObjects.h"

#include <QString>
#include <utility>

// The failure trail of the control entry screen: its procedures add " | frmControlEntry::Name"
// (the formatting, caption, unit, rule-tab and inactivation procedures "|frmControlEntry::Name")
// and raise again; its handlers end the trail in ErrorChannel.

inline QString ControlEntryTypeName()
{
    return QStringLiteral("frmControlEntry");
}

inline QString SpacedBar()
{
    return QStringLiteral(" | ");
}

template <typename Body>
auto PassOnWith(const QString &sSeparator, const char *sProcedure, Body &&body) -> decltype(body())
{
    try {
        return body();
    } catch (const ComError &error) {
        throw error.withTrail(ControlEntryTypeName(), QLatin1String(sProcedure), sSeparator);
    }
}

template <typename Body> auto PassOn(const char *sProcedure, Body &&body) -> decltype(body())
{
    return PassOnWith(SpacedBar(), sProcedure, std::forward<Body>(body));
}

template <typename Body> auto PassOnBar(const char *sProcedure, Body &&body) -> decltype(body())
{
    return PassOnWith(QStringLiteral("|"), sProcedure, std::forward<Body>(body));
}

// A text of the session's string table.
inline QString QCText(qint32 lNumber)
{
    return SessionStringTable().GetString(lNumber);
}

// Runs an event handler's body; a failure goes to the screen's ErrorChannel with the handler on
// the trail and an empty addition.
template <typename Screen, typename Body>
void Reported(Screen &screen, const char *sProcedure, Body &&body)
{
    try {
        body();
    } catch (const ComError &error) {
        screen.ErrorChannel(error.number(),
                            ScreenTrail(error.source(), ControlEntryTypeName(),
                                        QLatin1String(sProcedure), SpacedBar()),
                            QString());
    }
}
