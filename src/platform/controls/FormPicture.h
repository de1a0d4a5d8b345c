#pragma once

#include <QImage>

class Form;

// A picture of the form's own window as it stands on the screen, whichever window is active;
// an empty image for a form that is not loaded.
QImage FormPicture(const Form &form);
