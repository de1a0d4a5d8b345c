/*
 * Registers each control with its form for the control's whole lifetime, and makes Font raise the
 * no-such-property error for controls without a font.
 */
#include "platform/controls/ControlBase.h"

#include "platform/controls/Form.h"
#include "platform/controls/VbError.h"

ControlBase::ControlBase(Form &form, const QString &name, qint16 index)
    : m_form(form), m_name(name), m_index(index)
{
    m_form.registerControl(this);
}

ControlBase::~ControlBase()
{
    m_form.unregisterControl(this);
}

StdFont &ControlBase::Font()
{
    RaiseVbError(VbError::NoSuchProperty, m_name + QStringLiteral(".Font"));
}
