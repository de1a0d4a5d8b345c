#pragma once

#include "components/ReportDocument.h"

#include <QVariantList>
#include <QtGlobal>
#include <optional>

namespace SampleReports {

// The report of one stored sample (its PrimaryKey): reports 3 to 5 of a patient (4 the long
// one, 5 the extended one), 6 and 7 of a control, 8 and 9 of a verifier, the odd ones of 7 and 9
// and report 5 extended. Under the title: the sample's identification and when it was read; then
// a table of its tests with result, units, flags and reference range (the patient's ranges times
// the result's range factor, the control's limits, the verifier's own range) and the time each
// was measured; the extended reports add kit lot, counts and dilution, and the long patient
// report every range of each test and the comments. Nothing for another number, or for a key
// that names no sample of the report's kind.
std::optional<ReportDocument> Document(qint32 reportNumber, qint32 sampleKey);

// The same sample as rows for a report laid out by a template: one row per result, each with the
// sample's members (SampleCupNum, AccNum, LastName, FirstName, Identifier, Sex, Birthdate,
// PhysicianName, Comments of a patient; TimeRead of every kind) and the result's (TestName,
// Result, Units, Flag, Range), written as the report writes them; for a patient, the members of
// LongPatientTemplate::ExampleRows. Nothing where Document gives nothing.
std::optional<QVariantList> MemberRows(qint32 reportNumber, qint32 sampleKey);

} // namespace SampleReports
