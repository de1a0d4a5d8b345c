#pragma once

#include "platform/store/StoredTime.h"
#include "platform/store/worklist/WorklistFilter.h"
#include "platform/store/worklist/WorklistKeyQuery.h"
#include "platform/store/worklist/WorklistKindNames.h"

#include <QDateTime>
#include <QStringList>
#include <span>

class Database;

// The statement that reads `columns` (of the samples table and the kind's, the key first) of a
// kind's stored samples read in a time range that match a filter, in the order they were read,
// bound with Bind. A null end of the range leaves that side open; both ends count. Only the
// criteria given are conditions, so that the samples can be read from the index of one of them:
// a search of a year's patients by a name reads the few of that name rather than the year.
class SampleKeyQuery
{
public:
    // Where the samples are read from: the index of samples by kind and time (TimeIndex), or
    // that of the kind's text criterion of that number.
    static constexpr qint32 TimeIndex = -1;

    static QString Statement(const WorklistKindNames &names, const QString &columns,
                             const WorklistFilter &filter, qint32 lDriver = TimeIndex);
    // Of the kind's text criteria with an index of their own (`indexed`, by number), the one whose
    // index holds fewer of the samples the filter asks for than the range holds of the kind, the
    // fewest; else TimeIndex. Each is counted a little at a time, up to a bound past which every
    // one reads about as much: a choice costs about what the smaller of them holds.
    static qint32 Driver(const Database &database, const WorklistKindNames &names,
                         std::span<const qint32> indexed, const WorklistFilter &filter,
                         const QDateTime &from, const QDateTime &to);

    // The conditions a filter puts on the samples table (the cup), and those it puts on the
    // kind's table, read from its rows as they come; bound by BindSampleCriteria and
    // BindKindCriteria.
    static QStringList SampleConditions(const WorklistFilter &filter);
    static QStringList KindConditions(const WorklistKindNames &names, const WorklistFilter &filter);

    // Query is SqlQuery or SqliteRows.
    template <typename Query>
    static void Bind(Query &query, const WorklistKindNames &names, const WorklistFilter &filter,
                     const QDateTime &from, const QDateTime &to)
    {
        BindRange(query, names, from, to);
        BindSampleCriteria(query, filter);
        BindKindCriteria(query, names, filter);
    }
    template <typename Query>
    static void BindRange(Query &query, const WorklistKindNames &names, const QDateTime &from,
                          const QDateTime &to)
    {
        query.bind(QStringLiteral(":kind"), names.kind)
            .bind(QStringLiteral(":from"), From(from))
            .bind(QStringLiteral(":to"), To(to));
    }
    template <typename Query>
    static void BindSampleCriteria(Query &query, const WorklistFilter &filter)
    {
        if (filter.sampleCupNum != 0)
            query.bind(QStringLiteral(":cup"), filter.sampleCupNum);
    }
    template <typename Query>
    static void BindKindCriteria(Query &query, const WorklistKindNames &names,
                                 const WorklistFilter &filter)
    {
        for (qsizetype index = 0; index < qsizetype(names.textCriteria.size()); ++index) {
            const QString text = filter.texts.value(index);
            if (!text.isEmpty())
                query.bind(TextPlaceholder(index), WorklistPrefixPattern(text));
        }
        if (!names.codeCriterion.isEmpty() && filter.code != 0)
            query.bind(QStringLiteral(":code"), filter.code);
    }

private:
    // Stored times are UTC text of one length, beginning with the year's digits, so text order
    // is time order: an open start is bound as the empty text, before every one, an open end as
    // a tilde, after every one.
    static QString From(const QDateTime &from)
    {
        return from.isValid() ? StoredTime(from) : QString();
    }
    static QString To(const QDateTime &to)
    {
        return to.isValid() ? StoredTime(to) : QStringLiteral("~");
    }
};
