/*
 * Grabs a loaded form's window into an image and encodes it as PNG bytes in memory; an unloaded
 * form or one with no window gives an empty result.
 */
#include "platform/controls/FormPicture.h"

#include "platform/controls/ControlWidgets.h"
#include "platform/controls/Form.h"

#include <QBuffer>
#include <QPixmap>
#include <QWidget>

QImage FormPicture(const Form &form)
{
    if (!form.IsLoaded())
        return QImage();
    QWidget *window = WindowOf(form);
    return window ? window->grab().toImage() : QImage();
}

QByteArray FormPicturePng(const Form &form)
{
    const QImage picture = FormPicture(form);
    if (picture.isNull())
        return {};
    QByteArray png;
    // The buffer writes straight into png, so the encoded bytes are in it once save returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}
