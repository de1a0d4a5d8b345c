#pragma once

#include "components/ReportDocument.h"

#include <QString>
#include <QVariantList>

// The template of the long patient report (report 4): a text file of lines, one directive each.
//
//   # a comment             lines starting with "#" and empty lines are skipped
//   TITLE <text>            the report's title (once, required)
//   LANDSCAPE               prints the report across the page
//   TEXT <text>             a paragraph
//   TABLE <head>=<Member>[:right|:centre] | ...
//                           a table: one column per cell, one line per row of the report
//
// In TITLE and TEXT, {Member} is the value of that member of the report's first row (the
// patient sample); a member no row carries prints empty, "{{" prints "{".
namespace LongPatientTemplate {

// The document for the rows. Raises ComError::InvalidValue whose description names the line
// at fault for a template that cannot be read.
ReportDocument Apply(const QString &sTemplate, const QVariantList &vRows);

// A patient sample with two results, for a preview of the template.
QVariantList ExampleRows();

} // namespace LongPatientTemplate
