#include "LinkFixture.h"

#include "platform/store/SqlQuery.h"
#include "support/ChildRun.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr int Rounds = 16;
// A kill falls after a few samples were stored in the round (one to four), anywhere within the
// next moments: while a sample is stored, announced, handed to the link, sent or marked sent.
constexpr int MostSamplesBeforeKill = 4;
constexpr int LongestWaitBeforeKillMs = 30;

// What the store holds of a result, found by its accession and test.
struct StoredResult
{
    bool sent;
    // Left to go automatically, not yet handed to the link.
    bool due;
    bool queued;
};

// A child program stores patient samples and sends them automatically to the independent host,
// and is killed at a random moment, round after round; a last run, not killed, sends what the
// kills left. The host must then hold every result; one it holds twice must have been taken by
// the host before a kill that came before the store's sent mark.
class LISKillTest : public LinkFixture
{
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_LISAutoSendPatients = 1"))
            .exec();
        ASSERT_TRUE(m_peer->StartListening(QStringLiteral("astm_host.py"),
                                           {QStringLiteral("receive"), QStringLiteral("--out"),
                                            tempPath(QStringLiteral("host.jsonl"))}))
            << m_peer->Failure().toStdString();
    }

    // Runs the sending program until `done` holds for what it said, then kills it; gives what
    // it said.
    QStringList RunUntil(const QString &mode, const std::function<bool(const QStringList &)> &done,
                         int timeoutMs) const
    {
        return RunUntilKilled(QStringLiteral(LIS_SENDING_RUN), {databasePath(), mode}, done,
                              timeoutMs);
    }

    QHash<QString, StoredResult> Stored() const
    {
        QHash<QString, StoredResult> stored;
        SqlQuery query(database(),
                       QStringLiteral("SELECT PS_AccNum || ' ' || Tests_Name, Res_SentStatus > 0,"
                                      " Res_LISAutoSendDue, Res_LISQueued > 0 FROM Results"
                                      " JOIN PatientSamples ON PS_SamplesID = Res_SamplesID"
                                      " JOIN Tests ON Tests_ID = Res_TestsID"));
        query.exec();
        while (query.next())
            stored.insert(query.value<QString>(0),
                          {query.value<bool>(1), query.value<bool>(2), query.value<bool>(3)});
        query.finish();
        return stored;
    }

    // How often the host received each result.
    QHash<QString, int> Received() const
    {
        QHash<QString, int> received;
        for (const QStringList &result : ReceivedResults(m_peer->Lines()))
            ++received[result[0] + u' ' + result[1]];
        return received;
    }
};

TEST_F(LISKillTest, EveryResultReachesTheHostHoweverOftenTheSenderIsKilled)
{
    const quint32 seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    // For each result, the kills that found it stored but not marked sent: only such a kill may
    // have cut in between the host taking it and the mark, so each copy beyond the first needs
    // one. Whether the host held it at that kill cannot be told from here: the bytes the killed
    // program wrote may still be on their way through the line when the host is read.
    QHash<QString, int> killsBeforeTheMark;
    int killsLeavingDue = 0;
    int killsLeavingQueued = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const qsizetype samples = 1 + random.bounded(MostSamplesBeforeKill);
        const int waitMs = random.bounded(LongestWaitBeforeKillMs);
        QElapsedTimer sinceSamples;
        const QStringList said = RunUntil(
            QStringLiteral("store"),
            [&](const QStringList &lines) {
                if (!sinceSamples.isValid() &&
                    lines.filter(QStringLiteral("stored ")).size() >= samples)
                    sinceSamples.start();
                return sinceSamples.isValid() && sinceSamples.elapsed() >= waitMs;
            },
            30000);
        ASSERT_GE(said.filter(QStringLiteral("stored ")).size(), samples)
            << said.join('\n').toStdString() << m_peer->Said().toStdString();

        bool due = false;
        bool queued = false;
        for (const auto &[result, state] : Stored().asKeyValueRange()) {
            due = due || state.due;
            queued = queued || (state.queued && !state.sent);
            if (!state.sent)
                ++killsBeforeTheMark[result];
        }
        killsLeavingDue += due ? 1 : 0;
        killsLeavingQueued += queued ? 1 : 0;
    }

    const auto allSent = [this](const QStringList &) {
        const QHash<QString, StoredResult> stored = Stored();
        return std::all_of(stored.cbegin(), stored.cend(), [](const StoredResult &result) {
            return result.sent && !result.due && !result.queued;
        });
    };
    RunUntil(QStringLiteral("send"), allSent, 60000);
    EXPECT_TRUE(allSent({})) << m_peer->Said().toStdString();

    const QHash<QString, StoredResult> stored = Stored();
    const QHash<QString, int> received = Received();
    QStringList lost;
    QStringList twice;
    for (const QString &result : stored.keys()) {
        if (!received.contains(result))
            lost.append(result);
        else if (received.value(result) > 1)
            twice.append(result);
    }
    for (const QString &result : received.keys())
        EXPECT_TRUE(stored.contains(result)) << "the host received " << result.toStdString();
    EXPECT_EQ(lost, QStringList()) << "never reached the host";
    for (const QString &result : twice)
        EXPECT_LE(received.value(result), 1 + killsBeforeTheMark.value(result))
            << result.toStdString() << " was sent more often than kills fell between its"
            << " sending and the store's sent mark";
    EXPECT_GT(killsLeavingDue + killsLeavingQueued, 0) << "no kill left a result unsent";
    std::printf("%d rounds, %lld results, %lld lost, %lld sent twice; kills that left results"
                " due: %d, queued: %d\n",
                Rounds, static_cast<long long>(stored.size()), static_cast<long long>(lost.size()),
                static_cast<long long>(twice.size()), killsLeavingDue, killsLeavingQueued);
}

} // namespace
