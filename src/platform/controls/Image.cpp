/*
 * Shows a picture in a label on the form, rescaling it by the display scale when it is not
 * stretched and sizing the control to the picture.
 */
#include "platform/controls/Image.h"

#include "platform/controls/Twips.h"

#include <QLabel>

Image::Image(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_label(new QLabel(containerArea()))
{
    // Top-left alignment keeps an unscaled pixmap at the control's corner.
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    attachWidget(m_label);
}

void Image::setPicture(const StdPicture &picture)
{
    m_picture = picture;
    showPicture();
}

void Image::setStretch(bool stretch)
{
    m_stretch = stretch;
    m_label->setScaledContents(stretch);
    showPicture();
}

// Unstretched, the picture grows with the display as the screen around it does.
void Image::showPicture()
{
    const QPixmap &pixmap = m_picture.pixmap();
    // With Stretch the label scales the pixmap to its box itself, so only an unstretched,
    // non-empty picture at a scale other than 1 is rescaled here.
    if (m_stretch || pixmap.isNull() || DisplayScale() == 1.0)
        m_label->setPixmap(pixmap);
    else
        m_label->setPixmap(pixmap.scaled(ScaledPictureSize(pixmap.size()), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation));
    if (!m_stretch && !m_picture.IsNull())
        storeGeometry(Left(), Top(), m_picture.Width(), m_picture.Height());
}
