/*
 * Caches display texts by value in four hashes. Each lookup makes its text on the first request
 * and returns the stored copy after that. clear empties all four hashes together, so the next fill
 * makes every text anew under the current formats.
 */
#include "worklist/WorklistRowTexts.h"

#include "components/Formatter.h"
#include "worklist/StartingCup.h"

namespace {

// The sort key is zero-padded to this width, so comparing the keys as text gives the same order as
// comparing the numbers. For example, 42 milliseconds becomes "000000000000042", which sorts
// before "000000000000100".
constexpr qsizetype TimeKeyWidth = 15;

WorklistRowTexts::CreationTexts CreationTextsOf(const QDateTime &time, const Formatter &formatter,
                                                qint32 dateFormat, qint32 timeFormat)
{
    return {QString::number(time.toMSecsSinceEpoch()).rightJustified(TimeKeyWidth, u'0'),
            formatter.FormatDate(time, 1, dateFormat) + QLatin1Char(' ') +
                formatter.FormatTime(time, timeFormat)};
}

} // namespace

void WorklistRowTexts::clear()
{
    m_cups.clear();
    m_dilutions.clear();
    m_testStatuses.clear();
    m_created.clear();
}

const QString &WorklistRowTexts::cup(qint16 cup)
{
    auto text = m_cups.constFind(cup);
    if (text == m_cups.cend())
        text = m_cups.insert(cup, StartingCup::CupText(cup));
    return *text;
}

const QString &WorklistRowTexts::dilution(qint16 dilution)
{
    auto text = m_dilutions.constFind(dilution);
    if (text == m_dilutions.cend())
        text = m_dilutions.insert(dilution, QString::number(dilution).rightJustified(3, u' '));
    return *text;
}

const WorklistRowTexts::TestStatus &
WorklistRowTexts::testStatus(const QString &code, TestStatus (*make)(const QString &))
{
    auto status = m_testStatuses.constFind(code);
    if (status == m_testStatuses.cend())
        status = m_testStatuses.insert(code, make(code));
    return *status;
}

WorklistRowTexts::CreationTexts WorklistRowTexts::created(const QDateTime &time,
                                                          const Formatter &formatter,
                                                          qint32 dateFormat, qint32 timeFormat)
{
    if (!time.isValid())
        return CreationTextsOf(time, formatter, dateFormat, timeFormat);
    // A listing shows every instant at the same offset: the same instant is the same text.
    const qint64 key = time.toMSecsSinceEpoch();
    // The key is the instant alone and not the formats, so texts made under one format stay in the
    // hash until clear runs.
    auto texts = m_created.constFind(key);
    if (texts == m_created.cend())
        texts = m_created.insert(key, CreationTextsOf(time, formatter, dateFormat, timeFormat));
    return *texts;
}
