#pragma once

#include "components/ReportDocument.h"

#include <QString>

// Puts a report on paper: to the system printer where there is one, else into a new PDF file in
// the reports folder of the settings. Every page carries the title, a header with the
// laboratory, the instrument, the date and the operator, and "Page n of m".
class ReportRenderer
{
public:
    virtual ~ReportRenderer() = default;
    // Returns the PDF file written, with its folder, or "" when the report went to a printer.
    // Raises ComError when the report cannot be written; no half-written file is left.
    virtual QString Print(const ReportDocument &document) = 0;
};
