#pragma once

#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/SSCommand.h"

// What the instrument says of the service programs it runs and shows, one line each, newest
// last, in a window over the service mode. Close hides it until the next line.
class frmServiceMessages final : public Form
{
    Q_OBJECT

public:
    // Lines beyond this many drop the oldest.
    static constexpr qint32 MaxLines = 500;

    frmServiceMessages();

    // Shows the window with the line added.
    void AddLine(const QString &sLine);
    // Takes every line away; the window stays as it is, shown or hidden.
    void ClearLines();

    Label lblTitle;
    ListBox lstMessages;
    SSCommand SScmdClose;

protected:
    void Form_Load() override;
};
