/*
 * Looks a text up by number in the session's string table.
 */
#include "dialogs/DialogTexts.h"

#include "components/StringTable.h"
#include "session/SessionObjects.h"

QString DialogText(qint32 lNumber)
{
    return SessionStringTable().GetString(lNumber);
}
