#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/ControlContainer.h"

// A frame that holds controls: their Left and Top are relative to the frame, and disabling or
// hiding the frame does the same to all of them (each keeps its own Enabled and Visible).
// BorderStyle 0 draws neither edge nor caption.
class Frame : public Control, public ControlContainer
{
    Q_OBJECT

public:
    Frame(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::Frame; }
    Form &ContainerForm() override { return Parent(); }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 borderStyle);

protected:
    bool clicksOnRelease() const override { return true; }

private:
    friend class FramePainter;
    QWidget *childArea() override { return widget(); }

    QString m_caption;
    qint16 m_borderStyle = 1;
};
