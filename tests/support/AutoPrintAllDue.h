#pragma once

#include "components/ReportManager.h"
#include "support/PdfFile.h"

// Calls the automatic printing as long as each call adds a printout to the folder. A call prints
// a slice of what is due and leaves the rest to the event loop; called again it prints the next
// slice, so that everything due is printed without the loop, however long a printout takes.
inline void AutoPrintAllDue(ReportManager &reports, const QString &folder)
{
    qsizetype before = -1;
    for (qsizetype printed = PdfsIn(folder).size(); printed != before;
         printed = PdfsIn(folder).size()) {
        before = printed;
        reports.AutoPrint();
    }
}
