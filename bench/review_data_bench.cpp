// The record objects of results review over 25,000 stored patient samples with 100,000
// results: a new read of every date with the first sample shown; 10,000 steps to the next
// sample, each reading the sample's fields, its results with their texts, the ranges of its
// first result and its ratios, as the review screen shows a sample; a search with 1,000 matches
// listed. Targets: a step at most 20 ms, the new read and the search at most 100 ms.
// Usage: review_data_bench [folder for the database file]

#include "components/ComponentRegistry.h"
#include "components/ReviewData.h"
#include "components/WorklistData.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"

#include "BenchBrief.h"
#include "BenchSamples.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr int StoredResults = 100000;
constexpr int Steps = 10000;
constexpr int SearchMatches = 1000;
// Run briefly: enough samples for the search's matches.
constexpr int BriefStoredResults = 4 * SearchMatches;
constexpr int BriefSteps = 100;

struct Review
{
    std::shared_ptr<PatSampleCollab> samples;
    std::shared_ptr<ResultsCollab> results;
    std::shared_ptr<PatRangesCollab> ranges;
    std::shared_ptr<RatioResultsCollab> ratios;
    std::shared_ptr<ResultTextCollab> text;
};

// What the screen reads of the current sample, summed so that nothing is optimised out.
qsizetype ShowSample(Review &review)
{
    PatSampleCollab &sample = *review.samples;
    qsizetype read = sample.LastName().size() + sample.FirstName().size() + sample.AccNum().size() +
                     sample.Identifier().size() + sample.PhysicianName().size() +
                     sample.Comments().size() + sample.Sex() + sample.SampleCupNum() +
                     (sample.Birthdate().isValid() ? 1 : 0) + (sample.TimeRead().isValid() ? 1 : 0);
    const qint32 key = sample.PrimaryKey();
    review.ratios->FetchBySample(key);
    for (bool more = review.ratios->MoveFirst(); more; more = review.ratios->MoveNext())
        read += review.ratios->RatioName().size();
    review.results->FetchBySample(key, QString());
    qint32 firstRanges = 0;
    for (bool more = review.results->MoveFirst(); more; more = review.results->MoveNext()) {
        if (firstRanges == 0)
            firstRanges = review.results->PatRangesKey();
        read += review.results->TestName().size() + review.results->KitLot() +
                (review.results->ResultTime().isValid() ? 1 : 0);
        read += review.text->GetResultText(review.results->ResultID(), 1).size() +
                review.text->Flags().size() + review.text->Units().size();
    }
    review.ranges->FetchByKey(firstRanges);
    for (bool more = review.ranges->MoveFirst(); more; more = review.ranges->MoveNext())
        read += review.ranges->RangeName().size();
    return read;
}

double Ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // A new database every run, in the folder given (the disk it is on sets the figures).
    QTemporaryDir temporary(argc > 1 ? QString::fromLocal8Bit(argv[1]) +
                                           QStringLiteral("/review_data_bench-XXXXXX")
                                     : QString());
    const std::shared_ptr<Database> database = BenchSamples::OpenNewDatabase(temporary);
    if (!database)
        return 1;
    const int storedResults = BenchRounds(StoredResults, BriefStoredResults);
    const int stepCount = BenchRounds(Steps, BriefSteps);
    BenchSamples::Preload(*database, storedResults);

    const std::shared_ptr<CollabFactory> factory = New<CollabFactory>();
    Review review{factory->GetPatSampleCollab(), factory->GetResultsCollab(),
                  factory->GetPatRangesCollab(), factory->GetRatioResultsCollab(),
                  New<ResultTextCollab>()};
    qsizetype read = 0;

    QElapsedTimer timer;
    timer.start();
    review.samples->RefreshByDateTime({}, {});
    review.samples->MoveFirst();
    read += ShowSample(review);
    const qint64 firstShown = timer.nsecsElapsed();

    QList<qint64> steps;
    steps.reserve(stepCount);
    for (int step = 0; step < stepCount && review.samples->MoveNext(); ++step) {
        timer.restart();
        read += ShowSample(review);
        steps.append(timer.nsecsElapsed());
    }
    // The move itself is part of a step: time the walk back with it.
    timer.restart();
    int back = 0;
    while (back < stepCount && review.samples->MovePrevious()) {
        read += ShowSample(review);
        ++back;
    }
    const qint64 walkBack = timer.nsecsElapsed();

    // Every sample is "Old, Pat": the range alone decides the 1,000 matches.
    review.samples->MoveFirst();
    const QDateTime first = review.samples->TimeRead();
    timer.restart();
    review.samples->Search({.LastName = QStringLiteral("old")}, first,
                           first.addSecs(60 * (SearchMatches - 1)));
    int listed = 0;
    for (bool more = review.samples->MoveFirst(); more; more = review.samples->MoveNext()) {
        read += review.samples->SampleCupNum() + review.samples->AccNum().size() +
                review.samples->LastName().size() + review.samples->FirstName().size() +
                review.samples->Identifier().size() + review.samples->PhysicianName().size();
        ++listed;
    }
    const qint64 searched = timer.nsecsElapsed();

    std::sort(steps.begin(), steps.end());
    std::printf("Stored: %d patient samples, %d results (4 a sample)\n",
                storedResults / BenchSamples::TestsPerSample, storedResults);
    std::printf("New read of every date and the first sample shown: %.2f ms\n", Ms(firstShown));
    std::printf("Next sample with its results, texts, ranges and ratios (%lld steps):"
                " mean %.3f ms, median %.3f ms, max %.3f ms\n",
                qlonglong(steps.size()),
                Ms(std::accumulate(steps.begin(), steps.end(), qint64(0))) / double(steps.size()),
                Ms(steps.at(steps.size() / 2)), Ms(steps.last()));
    std::printf("Previous sample, move included (%d steps): mean %.3f ms\n", back,
                Ms(walkBack) / double(back));
    std::printf("Search with %d matches listed: %.2f ms\n", listed, Ms(searched));
    std::printf("(checksum %lld)\n", qlonglong(read));
    review = {};
    SetCurrentDatabase(nullptr);
    return 0;
}
