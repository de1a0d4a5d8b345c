#pragma once

#include "platform/controls/Form.h"

// The blank white backdrop over the whole screen while a mode switch ends one session and
// starts the other.
class frmDummy final : public Form
{
    Q_OBJECT

public:
    frmDummy();

protected:
    void Form_Load() override;
};
