#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

class Formatter;

// The text forms of the values in a worklist file. Numbers and dates are written and read in the
// program's internal form (format 1: "." as decimal point, no digit groups, MM/dd/yyyy) whatever
// the display formats, so a file keeps its values on a workstation with other settings.
// The reading functions raise WorklistFileError with a description naming the field by `label`.
namespace WorklistFileValues {

QString IntegerText(qint64 value);
// The shortest decimal text that reads back to the same value ("0.1", "1e+20").
QString DoubleText(double value);
// MM/dd/yyyy; no birth date (a null date) is written as the time of midnight, "00:00:00", which
// is how the file says "no date".
QString BirthdateText(const QDate &date, const Formatter &formatter);

// What keeps a text out of the file (a NUL, a carriage return, a line feed where the field takes
// one line, a character outside the code page), described for a message; empty when the file
// can carry it.
QString TextProblem(const QString &text, bool takesLines);
// A text that must stand between quotes: one holding a comma or a line feed.
bool NeedsQuotes(QStringView text);
// The text between double quotes, each quote in it doubled.
QString QuotedText(const QString &text);
// The fields of a data line, split at its commas. With quotedTexts, a field that begins with a
// quote runs to the quote that closes it, commas and line feeds included, a doubled quote
// standing for one; a quote left open, or anything after the closing quote but a comma, raises
// TypeMismatch. Without, every comma splits and a quote is a character like any other.
QStringList SplitFields(const QString &line, bool quotedTexts);

// The leading number of a text: blanks anywhere are skipped, then an optional sign, digits with
// at most one "." and an optional exponent are read up to the first other character; a text
// without a leading number gives 0. Raises Overflow beyond the range of a double.
double LeadingNumber(QStringView text, const char *label);
// The leading number rounded to the nearest integer (halves to the even neighbour); Overflow when
// it does not fit [lowest, highest].
qint64 LeadingInteger(QStringView text, qint64 lowest, qint64 highest, const char *label);
// The kind number: the whole text, blanks around it allowed, must be a number (TypeMismatch), it
// is rounded as above and must fit 16 bits (Overflow).
qint16 KindNumber(QStringView text);
// A date (M/d/yyyy), a date followed by a time, or a time alone, which stands for no birth date
// (a null date). Anything else, an empty text included, raises TypeMismatch.
QDate ReadBirthdate(const QString &text, const Formatter &formatter);

} // namespace WorklistFileValues
