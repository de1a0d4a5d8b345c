#pragma once

#include <QByteArray>

class Form;

// A picture of the form as it stands on the screen, its controls drawn as they are, as PNG
// data: what a form print puts on paper.
QByteArray FormPicturePng(const Form &form);
