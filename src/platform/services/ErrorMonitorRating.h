#pragma once

#include <QString>
#include <optional>

class ErrorMonitorTable;

// What the monitor makes of one reported number: where it is shown, how severe it is and the
// message in the session's language.
struct ErrorMonitorRating
{
    qint32 level = 0;
    qint32 severity = 0;
    bool fatal = false;
    QString message;
};

// The event of the output channel that shows a record of that level; 0 for one only kept.
qint32 DisplayEventFor(qint32 level, bool fatal);

// Rates a reported number by the table, with the rules that hold whatever the table says:
// - no number, or 0 (which names no error): level 1, severity 2, a message saying so;
// - a run-time error (a number above 0): a fatal alarm, severity 13 unless the table gives one;
// - code 30046: a fatal alarm;
// - a number missing from the table: level 1, severity 2, a message naming the number.
ErrorMonitorRating RateError(std::optional<qint32> number, const ErrorMonitorTable &table,
                             const QString &language);
