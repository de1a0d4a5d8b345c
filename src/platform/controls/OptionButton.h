#pragma once

#include "platform/controls/Control.h"

class QRadioButton;

// An option button. The option buttons of one container exclude each other: choosing one, by
// the operator or by setting its Value to true, clears the others and runs its Click.
class OptionButton : public Control
{
    Q_OBJECT

public:
    OptionButton(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::OptionButton; }

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Value() const;
    // False clears this button and runs no Click.
    void setValue(bool value);

protected:
    bool canTakeFocus() const override { return true; }
    void applyColors() override { applyChoiceColors(); }

private:
    QRadioButton *m_button;
};
