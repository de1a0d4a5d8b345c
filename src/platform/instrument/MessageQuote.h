#pragma once

#include <QString>
#include <QStringView>

// How a report quotes what came over the instrument line. A report is cut at 255 characters
// (ReportToErrorChannel), so it starts with the line's identity and quotes every value cut to a
// readable length; control characters are written as \xNN, so the report shows them and
// carries none.
namespace MessageQuote {

// The most characters of a value, and of the line, that a report quotes.
inline constexpr qsizetype ShownValue = 40;
inline constexpr qsizetype ShownLine = 120;

// Control characters as \xNN (\x{NNNN} beyond 0xFF), everything else as it stands.
QString Printable(QStringView text);
// A name as it came, cut to ShownValue characters, without quotes.
QString Name(const QString &sName);
// The value in double quotes, cut to ShownValue characters; a cut value is followed by its
// length: "AAAA…" (5000 characters).
QString Value(const QString &sValue);
// Which message the line is: its keyword, its first value and its worklist entry where it names
// one ("FINISHED 7001 ENTRY=12"), each cut as a value is.
QString Identity(const QString &sLine);
// What a report of a refused line says: its identity, the reason, then the line cut to
// ShownLine characters.
QString Refusal(const QString &sLine, const QString &sReason);

} // namespace MessageQuote
