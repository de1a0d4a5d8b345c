#include "dialogs/DialogTexts.h"

#include "components/StringTable.h"
#include "core/modMain.h"

QString DialogText(qint32 lNumber)
{
    return SessionStringTable().GetString(lNumber);
}
