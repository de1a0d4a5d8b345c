#pragma once

class Form;
class QWidget;

// What controls are placed in: a form, a frame or a 3-D panel. A control's Left and Top are
// relative to its container, and disabling or hiding a container does the same to what it holds.
class ControlContainer
{
public:
    virtual Form &ContainerForm() = 0;

protected:
    ~ControlContainer() = default;

private:
    friend class Control;
    // The widget that the controls of this container are children of.
    virtual QWidget *childArea() = 0;
};
