#pragma once

#include "components/ReportDocument.h"
#include "platform/controls/PrintTargetPage.h"

#include <QFont>
#include <QRectF>

class QPaintDevice;

// The lines and texts of a chart drawn into `box` (device units of `device`): the caption on
// top, the plot with its guides and their labels on the right, the point labels below.
std::vector<std::variant<PrintTargetPage::Text, PrintTargetPage::Picture, PrintTargetPage::Line>>
ReportChartItems(const ReportChart &chart, const QRectF &box, QPaintDevice &device,
                 const QFont &body, const QFont &bold);
