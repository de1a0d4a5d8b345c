#pragma once

#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/TextBox.h"

class StringTable;

// The template editor's window: the template text on the left, the report it lays out (on an
// example patient) on the right, and Preview, Save and Close below.
class frmReportTemplate final : public Form
{
public:
    frmReportTemplate();

    void Arrange(const StringTable &strings);

    Label lblTitle;
    TextBox txtTemplate;
    Label lblPreview;
    TextBox txtPreview;
    Label lblStatus;
    SSCommand SScmdPreview;
    SSCommand SScmdSave;
    SSCommand SScmdClose;

protected:
    void Form_QueryUnload(qint16 &Cancel, qint16 UnloadMode) override;
};
