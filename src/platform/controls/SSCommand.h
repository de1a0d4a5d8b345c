#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/StdPicture.h"

class BevelButton;

// The 3-D command button: a caption ("&" marks the access key) under an optional picture, on a
// raised edge of BevelWidth pixels (0 draws it flat, as the current choice). Setting Value to
// true presses it from the program: Click runs even while the button is disabled. Default makes
// it the form's Enter button, Cancel its Esc button; Enter on a focused button presses that one.
class SSCommand : public Control
{
    Q_OBJECT

public:
    SSCommand(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::SSCommand; }

    QString Caption() const;
    void setCaption(const QString &caption);
    StdPicture Picture() const { return m_picture; }
    void setPicture(const StdPicture &picture);
    // Always false: the button springs back at once.
    bool Value() const { return false; }
    void setValue(bool value);
    // 0 to 10 pixels.
    qint16 BevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(qint16 width);
    bool Default() const;
    void setDefault(bool isDefault);
    bool Cancel() const;
    void setCancel(bool isCancel);

protected:
    bool canTakeFocus() const override { return true; }
    void applyColors() override;

private:
    friend class ControlInput;
    friend class Form;

    // Visible, and enabled together with its containers and form.
    bool isUsable() const;
    // A press through the keyboard: nothing happens while the button is disabled.
    void pressByOperator();

    BevelButton *m_button;
    StdPicture m_picture;
    qint16 m_bevelWidth = 4;
};
