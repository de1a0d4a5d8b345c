#pragma once

#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"

class StringTable;

// The window of the export program: it fills the screen below the toolbar and tells the
// operator where exports are made; its Close button is the program's way back.
class frmDataExport final : public Form
{
public:
    frmDataExport();

    // Captions from the string table, the back colour, and the place from lTop (twips) down to
    // the bottom of the screen over its whole width.
    void Arrange(qint32 lTop, qint32 lBackColor, const StringTable &strings);

    Label lblNotice;
    SSCommand SScmdClose;
};
