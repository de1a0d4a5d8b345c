#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How the worklist entry screen works with the LIS: the settings' LIS mode, fixed while the
// screen is loaded.
namespace LISMode {
inline constexpr qint16 None = 0;
inline constexpr qint16 UniDirectional = 1;
inline constexpr qint16 BiDirectional = 2;
// Bi-directional, and the host is asked when nothing is pending for an accession.
inline constexpr qint16 HostQuery = 3;
} // namespace LISMode

// The LIS data channel's answers to a host query.
namespace LISDataEvent {
inline constexpr qint32 HostOrder = 5;
inline constexpr qint32 NoHostOrder = 6;
inline constexpr qint32 QueryError = 7;
} // namespace LISDataEvent

// Only the answer to the query outstanding (`sQueried`, none when no answer is awaited) counts:
// one that comes after the time-out, for another accession, or with no query at all would write
// into whatever entry is shown. The host's error names no accession; the link asks one query at
// a time.
bool AnswersHostQuery(const std::optional<QString> &sQueried, qint32 lEventID,
                      const QString &sEventAccession);

// Whether leaving the accession box looks up the orders pending for it: only a new entry with
// an accession, and only when the LIS sends orders.
bool LISLookUpWanted(qint16 nLISMode, const QString &sAccession, bool bEntryDisplayed);

// The pending-tests line: the label, then each code after a blank, all but the last followed
// by a comma; a code ordered twice is listed twice.
QString PendingTestsLine(const QString &sLabel, const QStringList &testCodes);
