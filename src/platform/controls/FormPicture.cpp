#include "platform/controls/FormPicture.h"

#include "platform/controls/ControlWidgets.h"
#include "platform/controls/Form.h"

#include <QBuffer>
#include <QPixmap>
#include <QWidget>

QByteArray FormPicturePng(const Form &form)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    WindowOf(form)->grab().save(&buffer, "PNG");
    return png;
}
