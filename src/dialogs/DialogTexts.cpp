#include "dialogs/DialogTexts.h"

#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "core/modMain.h"

QString DialogText(qint32 lNumber)
{
    if (!g_objStringTable) {
        g_objStringTable = New<StringTable>();
        g_objStringTable->SetLanguage(g_nLanguage);
    }
    return g_objStringTable->GetString(lNumber);
}
