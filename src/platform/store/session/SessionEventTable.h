#pragma once

#include <QHash>
#include <QLatin1String>
#include <QString>

class QDateTime;
class SqlQuery;
struct SessionEventRecord;

// The table of every session's errors and events, kept by the error monitor.
namespace SessionEventTable {

inline constexpr QLatin1String Name{"SessionEvents"};
inline constexpr QLatin1String Id{"SE_ID"};
inline constexpr QLatin1String DateTime{"SE_DateTime"};
inline constexpr QLatin1String Number{"SE_Number"};
inline constexpr QLatin1String Code{"SE_Code"};
inline constexpr QLatin1String Message{"SE_Message"};
inline constexpr QLatin1String Source{"SE_Source"};
inline constexpr QLatin1String Addition{"SE_Addition"};
inline constexpr QLatin1String UserID{"SE_UserID"};
inline constexpr QLatin1String Level{"SE_Level"};
inline constexpr QLatin1String Severity{"SE_Severity"};
inline constexpr QLatin1String Fatal{"SE_Fatal"};

// Times are kept as UTC text with milliseconds, so that text order is time order.
QString TimeText(const QDateTime &dateTime);
// Every column, in the order ReadRow expects them.
QString SelectList();
// How many records were kept from :from to :to, and their lowest and highest ID; the time index
// answers it without reading a record.
QString SpanStatement();
// The records from :from to :to with IDs from :first to :last, by ID, :count of them from
// position :offset: a walk along the primary key, which stops at the page's end.
QString PageStatement();
// Kept times in local time. The zone's offset changes only on a quarter hour, so one offset is
// asked of the system per quarter hour read: asking it for every row checks the zone's file
// each time, which made a long session's list slow to read.
class LocalTimes
{
public:
    QDateTime Of(const QDateTime &utc);

private:
    QHash<qint64, int> m_offsets;
};

// The current row of a query that selected SelectList().
SessionEventRecord ReadRow(const SqlQuery &query, LocalTimes &localTimes);

} // namespace SessionEventTable
