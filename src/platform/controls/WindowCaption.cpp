/*
 * Sets the window's title, using the application's name when the caption is empty.
 */
#include "platform/controls/WindowCaption.h"

#include <QCoreApplication>
#include <QWidget>

void SetWindowCaption(QWidget &window, const QString &caption)
{
    window.setWindowTitle(caption.isEmpty() ? QCoreApplication::applicationName() : caption);
}
