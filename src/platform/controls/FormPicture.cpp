#include "platform/controls/FormPicture.h"

#include "platform/controls/ControlWidgets.h"
#include "platform/controls/Form.h"

#include <QPixmap>
#include <QWidget>

QImage FormPicture(const Form &form)
{
    if (!form.IsLoaded())
        return QImage();
    QWidget *window = WindowOf(form);
    return window ? window->grab().toImage() : QImage();
}
