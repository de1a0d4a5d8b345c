#include "platform/controls/Image.h"

#include <QLabel>

Image::Image(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_label(new QLabel(containerArea()))
{
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    attachWidget(m_label);
}

void Image::setPicture(const StdPicture &picture)
{
    m_picture = picture;
    m_label->setPixmap(picture.pixmap());
    fitToPicture();
}

void Image::setStretch(bool stretch)
{
    m_stretch = stretch;
    m_label->setScaledContents(stretch);
    fitToPicture();
}

void Image::fitToPicture()
{
    if (!m_stretch && !m_picture.IsNull())
        storeGeometry(Left(), Top(), m_picture.Width(), m_picture.Height());
}
