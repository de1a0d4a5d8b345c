#pragma once

#include "platform/desktop/ReportHeader.h"

// The header of a report printed now: the laboratory and the instrument of the configuration
// record, the date and time, and the operator of the session, with the captions and the page
// number text of the string table.
ReportHeader CurrentReportHeader();
