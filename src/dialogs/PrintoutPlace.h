#pragma once

#include <QString>

// Where a printout went, for the operator: when it became a PDF file because there is no
// printer, a message above every other window names the file with its folder and waits for OK,
// the screens held (disabled) meanwhile; a printout sent to a printer ("") needs no word.
void ShowPrintoutPlace(const QString &sPdfFile);
