#pragma once

#include "components/ReportDocument.h"
#include "platform/controls/PrintTargetPage.h"
#include "platform/desktop/ReportHeader.h"

#include <QSizeF>
#include <vector>

class QPaintDevice;

// Lays a report out on pages of the printable `area` (device units), measuring its text on
// `device`. Every page starts with the title and the header and ends with its page number; a
// table's columns are as wide as their content, narrowed in proportion and wrapped when the
// table is wider than the page, and a table continued on a new page repeats its headings. A
// row moves whole to the next page unless it is taller than a page.
std::vector<PrintTargetPage> ReportPages(const ReportDocument &document, const ReportHeader &header,
                                         QPaintDevice &device, const QSizeF &area);
