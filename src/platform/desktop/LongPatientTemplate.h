#pragma once

#include "components/DisplayText.h"
#include "components/ReportDocument.h"

#include <QString>
#include <QVariantList>
#include <functional>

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
// patient sample); "{{" prints "{". A member no row carries prints empty, or as `unknown` names
// it where one is given (the editor's preview).
namespace LongPatientTemplate {

using UnknownMember = std::function<QString(const QString &sMember)>;

// The document for the rows. Raises ComError::InvalidValue whose description names the line
// at fault for a template that cannot be read.
ReportDocument Apply(const QString &sTemplate, const QVariantList &vRows,
                     const UnknownMember &unknown = {});

// A patient sample with two results, for a preview of the template: its dates and numbers
// written as `shown` writes them.
QVariantList ExampleRows(const DisplayText &shown);

} // namespace LongPatientTemplate
