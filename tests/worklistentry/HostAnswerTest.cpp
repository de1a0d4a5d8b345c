/*
 * Checks AnswersHostQuery, which takes the accession still being queried, an event's ID and the
 * event's accession and decides whether the event answers the screen's host query. The table shows
 * three rules. An order or no-order event must name the queried accession exactly, case included.
 * A query error answers any outstanding query. No event answers when nothing is queried.
 */
#include "worklist/LISLookUpRules.h"

#include <gtest/gtest.h>

// Which events of the LIS data channel answer the entry screen's host query.

namespace {

struct AnswerCase
{
    const char *name;
    // std::nullopt stands for no query outstanding, as after the time-out.
    std::optional<QString> queried;
    qint32 lEventID;
    const char *accession;
    bool bAnswers;
};

const AnswerCase AnswerCases[] = {
    {"order for the accession asked", QStringLiteral("A1"), LISDataEvent::HostOrder, "A1", true},
    {"no order for the accession asked", QStringLiteral("A1"), LISDataEvent::NoHostOrder, "A1",
     true},
    {"order for another accession", QStringLiteral("A1"), LISDataEvent::HostOrder, "A2", false},
    {"accession differing in case", QStringLiteral("A1"), LISDataEvent::HostOrder, "a1", false},
    {"host error while asking", QStringLiteral("A1"), LISDataEvent::QueryError, "", true},
    {"order after the time-out", std::nullopt, LISDataEvent::HostOrder, "A1", false},
    {"host error with nothing asked", std::nullopt, LISDataEvent::QueryError, "", false},
};

TEST(HostAnswer, OnlyTheAnswerToTheQueryOutstandingCounts)
{
    for (const AnswerCase &c : AnswerCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnswersHostQuery(c.queried, c.lEventID, QString::fromLatin1(c.accession)),
                  c.bAnswers);
    }
}

} // namespace
