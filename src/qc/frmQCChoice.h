#pragma once

#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"

// The QC function chooser: control entry (0), QC graphs (1) or close (2). It starts nothing
// itself; modal it returns the choice, and in both uses it raises ButtonPressed with it, then
// unloads itself. It disables no other form.
class frmQCChoice final : public Form
{
    Q_OBJECT

public:
    static constexpr qint32 ControlEntry = 0;
    static constexpr qint32 Graphs = 1;
    static constexpr qint32 Close = 2;

    frmQCChoice();

    // Modal: the choice once a button was pressed; modeless: -1 at once.
    qint32 Display(bool bModal = false);

    // What the chooser is for, over its buttons.
    Label lblTitle;
    ControlArray<SSCommand> SScmdButton;
    ImageList imglstQCChoice;

signals:
    // A handler may change enButton; a modal Display then returns the changed value.
    void ButtonPressed(qint32 &enButton);

protected:
    void Form_Load() override;

private:
    void SScmdButton_Click(qint16 Index);
    void LoadStrings();

    qint32 m_nChoice = ControlEntry;
    bool m_bModal = false;
};
