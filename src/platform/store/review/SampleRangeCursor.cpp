#include "platform/store/review/SampleRangeCursor.h"

#include "platform/store/StoredTime.h"
#include "platform/store/run/SampleTables.h"

#include <limits>

namespace {

// Before and after every stored time, which are UTC texts of one length beginning with the
// year's digits.
const QString BeforeEveryTime;
const QString AfterEveryTime = QStringLiteral("~");

// The first sample (last, `backwards`) of the range read after (before) the time and key bound:
// plain bounds on the time from the index by kind and time, the key telling apart samples read
// at one moment.
QString StepStatement(const WorklistKindNames &names, bool backwards)
{
    using namespace SamplesTable;
    return QStringLiteral("SELECT %1, %2 FROM %3 JOIN %4 ON %5 = %1 WHERE %6 = :kind"
                          " AND %2 >= :low AND %2 <= :high AND %1 <= :highestKey"
                          " AND (%2 %7 :time OR %1 %7 :key) ORDER BY %2 %8, %1 %8 LIMIT 1")
        .arg(Id, TimeRead, Name, names.table, names.key, Kind,
             backwards ? QStringLiteral("<") : QStringLiteral(">"),
             backwards ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

QString SampleOfKeyStatement(const WorklistKindNames &names)
{
    using namespace SamplesTable;
    return QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %5 WHERE %5 = :key AND %6 = :kind"
                          " AND %1 >= :low AND %1 <= :high AND %5 <= :highestKey")
        .arg(TimeRead, Name, names.table, names.key, Id, Kind);
}

} // namespace

SampleRangeCursor::SampleRangeCursor(const Database &database, const WorklistKindNames &names)
    : m_names(names), m_forwards(database, StepStatement(names, false)),
      m_backwards(database, StepStatement(names, true)),
      m_lastKey(database,
                QStringLiteral("SELECT MAX(%1) FROM %2").arg(SamplesTable::Id, SamplesTable::Name)),
      m_sampleOfKey(database, SampleOfKeyStatement(names))
{}

void SampleRangeCursor::select(const QDateTime &from, const QDateTime &to)
{
    m_from = from.isValid() ? StoredTime(from) : BeforeEveryTime;
    m_to = to.isValid() ? StoredTime(to) : AfterEveryTime;
    m_lastKey.exec();
    m_highestKey = m_lastKey.next() ? m_lastKey.value<qint32>(0) : 0;
    m_lastKey.finish();
    moveFirst();
}

bool SampleRangeCursor::step(bool backwards, const QString &time, qint32 key)
{
    SqlQuery &query = backwards ? m_backwards : m_forwards;
    // The time given narrows the range on the side the step goes, so the index starts there.
    const QString &low = !backwards && time > m_from ? time : m_from;
    const QString &high = backwards && time < m_to ? time : m_to;
    query.bind(QStringLiteral(":kind"), m_names.kind)
        .bind(QStringLiteral(":low"), low)
        .bind(QStringLiteral(":high"), high)
        .bind(QStringLiteral(":highestKey"), m_highestKey)
        .bind(QStringLiteral(":time"), time)
        .bind(QStringLiteral(":key"), key)
        .exec();
    const bool found = query.next();
    if (found) {
        m_key = query.value<qint32>(0);
        m_time = query.value<QString>(1);
        m_place = Place::On;
    }
    query.finish();
    return found;
}

bool SampleRangeCursor::moveFirst()
{
    return moveToEnd(false);
}

bool SampleRangeCursor::moveLast()
{
    return moveToEnd(true);
}

bool SampleRangeCursor::moveNext()
{
    return move(false);
}

bool SampleRangeCursor::movePrevious()
{
    return move(true);
}

bool SampleRangeCursor::moveToEnd(bool last)
{
    if (step(last, last ? AfterEveryTime : BeforeEveryTime,
             last ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint32>::min()))
        return true;
    m_place = Place::None;
    return false;
}

// From before the first a step forwards lands on the first, from past the last a step backwards
// on the last; from a sample past either end it stands at that end.
bool SampleRangeCursor::move(bool backwards)
{
    if (m_place == (backwards ? Place::After : Place::Before))
        return moveToEnd(backwards);
    if (m_place != Place::On)
        return false;
    if (step(backwards, m_time, m_key))
        return true;
    m_place = backwards ? Place::Before : Place::After;
    return false;
}

bool SampleRangeCursor::find(qint32 key)
{
    m_sampleOfKey.bind(QStringLiteral(":key"), key)
        .bind(QStringLiteral(":kind"), m_names.kind)
        .bind(QStringLiteral(":low"), m_from)
        .bind(QStringLiteral(":high"), m_to)
        .bind(QStringLiteral(":highestKey"), m_highestKey)
        .exec();
    const bool found = m_sampleOfKey.next();
    if (found) {
        m_key = key;
        m_time = m_sampleOfKey.value<QString>(0);
        m_place = Place::On;
    } else if (m_place != Place::None) {
        m_place = Place::After;
    }
    m_sampleOfKey.finish();
    return found;
}

std::optional<qint32> SampleRangeCursor::current() const
{
    return m_place == Place::On ? std::optional(m_key) : std::nullopt;
}
