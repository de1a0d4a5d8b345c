#pragma once

#include "components/ComError.h"
#include "components/StringTable.h"
#include "session/SessionObjects.h"
#include "worklist/EntryFieldRules.h"

#include <QString>

// A text of the session's string table.
inline QString EntryText(qint32 lNumber)
{
    if (!g_objStringTable)
        throw ComError(91, QStringLiteral("TESSARYN"),
                       QStringLiteral("The string table of the session is not set."));
    return g_objStringTable->GetString(lNumber);
}

// The one-letter sex texts the sex box takes and shows.
inline SexLetters EntrySexLetters()
{
    return {EntryText(326), EntryText(230)};
}
