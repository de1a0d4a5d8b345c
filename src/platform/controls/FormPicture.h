#pragma once

#include <QByteArray>
#include <QImage>

class Form;

// A picture of the form's own window as it stands on the screen, its controls drawn as they
// are, whichever window is active; an empty image for a form that is not loaded.
QImage FormPicture(const Form &form);
// The same as PNG data: what a form print puts on paper; empty for a form that is not loaded.
QByteArray FormPicturePng(const Form &form);
