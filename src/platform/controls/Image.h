#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/StdPicture.h"

class QLabel;

// A picture on the form. Without Stretch the image takes the size of its picture; with Stretch
// the picture is scaled to the image. An empty picture shows nothing.
class Image : public Control
{
    Q_OBJECT

public:
    Image(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::Image; }
    bool HasFont() const override { return false; }
    StdFont &Font() override { return ControlBase::Font(); }

    StdPicture Picture() const { return m_picture; }
    void setPicture(const StdPicture &picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);

protected:
    bool clicksOnRelease() const override { return true; }
    void applyColors() override {}

private:
    void showPicture();

    QLabel *m_label;
    StdPicture m_picture;
    bool m_stretch = false;
};
