#pragma once

#include "components/ReportRenderer.h"

// Lays the report out on the pages of the system printer, or of a PDF file in the reports
// folder of the settings where there is no printer, and sends it.
class ReportRendererClass final : public ReportRenderer
{
public:
    QString Print(const ReportDocument &document) override;
};
