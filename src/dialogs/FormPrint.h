#pragma once

#include <QString>

class Form;

// A form print: the picture of the form on a landscape page under the report title, to the
// printer or, without one, to a PDF file the operator is told of. Raises ComError when the
// printout cannot be written.
void PrintFormPicture(const Form &form, const QString &sTitle);
