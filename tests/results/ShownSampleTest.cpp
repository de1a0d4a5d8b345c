/*
 * Checks three lookups behind the shown sample with no database or screen. SampleFrames::Of gives
 * each of the four kinds its frame record. ResultRowClick::ActionFor picks what a click on a
 * result row does from the kind and the row's decimals text. SampleSearch::Offered decides whether
 * search is offered. Each lookup is driven by a table whose rows carry the expected answer.
 */
#include "results/ResultRowClick.h"
#include "results/SampleFrames.h"
#include "results/SampleSearch.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One kind's expected frame: its index, its traversal text, the first and last of its value
// labels, and the label of its dilution.
struct FrameCase
{
    qint32 kind;
    qint16 index;
    qint32 traversalText;
    qint16 firstValue;
    qint16 lastValue;
    qint16 dilutionValue;
};

void PrintTo(const FrameCase &c, std::ostream *out)
{
    *out << "kind " << c.kind << " frame " << c.index;
}

class SampleFrameTable : public testing::TestWithParam<FrameCase>
{};

TEST_P(SampleFrameTable, EachKindShowsInItsOwnFrameWithItsDilutionAmongItsValues)
{
    const FrameCase &c = GetParam();
    const SampleFrames::Frame *frame = SampleFrames::Of(c.kind);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->index, c.index);
    EXPECT_EQ(frame->traversalText, c.traversalText);
    EXPECT_EQ(frame->firstValue, c.firstValue);
    EXPECT_EQ(frame->lastValue, c.lastValue);
    EXPECT_EQ(frame->dilutionValue, c.dilutionValue);
    // The dilution label must fall inside the kind's own first-to-last range.
    EXPECT_GE(frame->dilutionValue, frame->firstValue);
    EXPECT_LE(frame->dilutionValue, frame->lastValue);
}

// Frame index is kind minus one in each row; kind 2, for instance, uses labels 12 to 17 with its
// dilution on 12, the first of them.
INSTANTIATE_TEST_SUITE_P(Kinds, SampleFrameTable,
                         testing::Values(FrameCase{1, 0, 1159, 0, 9, 5},
                                         FrameCase{2, 1, 57, 12, 17, 12},
                                         FrameCase{3, 2, 124, 19, 25, 19},
                                         FrameCase{4, 3, 1162, 29, 33, 29}),
                         [](const testing::TestParamInfo<FrameCase> &info) {
                             // Names the instances Kind1 to Kind4.
                             return "Kind" + std::to_string(info.param.kind);
                         });

TEST(SampleFrameTest, NoKindOutsideTheFourHasAFrameAndNoTwoFramesShareALabel)
{
    // Kinds -1, 0 and 5 fall outside 1 to 4 and get no frame.
    for (const qint32 lKind : {-1, 0, 5})
        EXPECT_EQ(SampleFrames::Of(lKind), nullptr) << lKind;
    // Every label of every frame goes into one set; insert returns false on a label already taken,
    // so any overlap between the four ranges, 0-9, 12-17, 19-25 and 29-33, fails the test with
    // that label.
    std::set<qint16> labels;
    for (qint32 lKind = 1; lKind <= 4; ++lKind) {
        const SampleFrames::Frame &frame = *SampleFrames::Of(lKind);
        for (qint16 label = frame.firstValue; label <= frame.lastValue; ++label)
            EXPECT_TRUE(labels.insert(label).second) << label;
    }
}

// decimals is the text of the clicked row's decimals column.
struct ClickCase
{
    const char *name;
    qint32 kind;
    const char *decimals;
    ResultRowClick::Action action;
};

void PrintTo(const ClickCase &c, std::ostream *out)
{
    *out << c.name;
}

class RowClickTable : public testing::TestWithParam<ClickCase>
{};

TEST_P(RowClickTable, OnlyAPatientsResultRowShowsItsRanges)
{
    const ClickCase &c = GetParam();
    EXPECT_EQ(ResultRowClick::ActionFor(c.kind, QString::fromLatin1(c.decimals)), c.action);
}

// Only kind 1 shows ranges: on its result rows and on its summary row, whose decimals text is
// empty. A patient row whose decimals read SPECIAL, with or without padding, clears the ranges
// instead, so the text is trimmed before it is compared. Every other kind deselects the row
// whatever its decimals.
INSTANTIATE_TEST_SUITE_P(
    Clicks, RowClickTable,
    testing::Values(ClickCase{"PatientResult", 1, "2", ResultRowClick::ShowRanges},
                    ClickCase{"PatientRatio", 1, "SPECIAL", ResultRowClick::ClearRanges},
                    ClickCase{"PatientRatioPadded", 1, " SPECIAL ", ResultRowClick::ClearRanges},
                    ClickCase{"PatientSummaryRow", 1, "", ResultRowClick::ShowRanges},
                    ClickCase{"AdjustorResult", 2, "2", ResultRowClick::Deselect},
                    ClickCase{"ControlResult", 3, "2", ResultRowClick::Deselect},
                    ClickCase{"VerifierRatio", 4, "SPECIAL", ResultRowClick::Deselect}),
    [](const testing::TestParamInfo<ClickCase> &info) { return info.param.name; });

struct OfferCase
{
    bool enable;
    qint32 choice;
    bool noSamples;
    bool offered;
};

void PrintTo(const OfferCase &c, std::ostream *out)
{
    *out << "enabled " << c.enable << ", choice " << c.choice << ", no samples " << c.noSamples;
}

class SearchOfferTable : public testing::TestWithParam<OfferCase>
{};

TEST_P(SearchOfferTable, SearchIsOfferedForASingleKindWithSamples)
{
    const OfferCase &c = GetParam();
    EXPECT_EQ(SampleSearch::Offered(c.enable, c.choice, c.noSamples), c.offered);
}

// Search is offered only when enabled, with a nonzero choice and a kind that has samples; each of
// the three refusals is tested alone.
INSTANTIATE_TEST_SUITE_P(Offers, SearchOfferTable,
                         testing::Values(OfferCase{true, 1, false, true},
                                         OfferCase{true, 4, false, true},
                                         OfferCase{true, 0, false, false},
                                         OfferCase{true, 2, true, false},
                                         OfferCase{false, 3, false, false}),
                         [](const testing::TestParamInfo<OfferCase> &info) {
                             // Builds names such as EnabledChoice1WithSamples.
                             return std::string(info.param.enable ? "Enabled" : "Disabled") +
                                    "Choice" + std::to_string(info.param.choice) +
                                    (info.param.noSamples ? "NoSamples" : "WithSamples");
                         });

} // namespace
