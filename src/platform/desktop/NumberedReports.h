#pragma once

#include "components/ReportDocument.h"

#include <QDateTime>
#include <QVariantList>
#include <optional>

namespace NumberedReports {

// The long patient report: laid out by the laboratory's template where there is one.
inline constexpr qint32 LongPatientReport = 4;
// The report of one QC run, laid out from the store.
inline constexpr qint32 QCRunReportNumber = 14;

// The numbered report as a document: its title; the record and the date range when given
// (zero dates mean none); then its rows as one table, or a line saying there are none. A report
// with columns of its own prints those whose member some row carries, in their order; the others,
// and one whose rows carry none of its members, print every member of the rows by name. Report 14
// is the QC run `recordID`, read from the store. The long patient report (4) is laid out by the
// template PatientLong.RPX of the folder of report templates where that file exists, and raises
// ComError for a template that cannot be read. Nothing for a number that has no report.
std::optional<ReportDocument> Document(qint32 reportNumber, qint32 recordID,
                                       const QVariantList &rows, const QDateTime &from,
                                       const QDateTime &to);

} // namespace NumberedReports
