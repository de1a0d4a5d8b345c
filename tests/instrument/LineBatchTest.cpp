/*
 * Feeds an InstrumentLineReader pieces of bytes, each stamped with a batch number, and checks the
 * ended lines it returns. Each returned line carries the batch of the piece its first byte came
 * in. One parameterized test runs every BatchCase.
 */
#include "platform/instrument/InstrumentLineReader.h"

#include <gtest/gtest.h>

namespace {

struct Piece
{
    const char *bytes;
    quint64 batch;
};

struct BatchCase
{
    const char *name;
    std::vector<Piece> pieces;
    // Each line ended, with the batch of its first bytes.
    std::vector<std::pair<QString, quint64>> lines;
};

void PrintTo(const BatchCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class LineBatchTest : public ::testing::TestWithParam<BatchCase>
{};

// A line begun before a drain is the drain's to judge, however late its end comes.
TEST_P(LineBatchTest, ALineKeepsTheBatchOfItsFirstBytes)
{
    InstrumentLineReader reader;
    std::vector<std::pair<QString, quint64>> lines;
    // Pieces go in order through one reader, so a line left open in one piece carries into the
    // next. In EndedInALaterBatch, "A\nB" in batch 0 ends A and leaves B open. "B\nC" in batch 1
    // then ends BB with batch 0, and "\n" in batch 2 ends C with batch 1.
    for (const Piece &piece : GetParam().pieces) {
        for (const InstrumentLineReader::Line &line :
             reader.Take(QByteArray(piece.bytes), QStringLiteral("the line"), piece.batch))
            lines.emplace_back(line.text, line.batch);
    }
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LineBatchTest,
    ::testing::Values(
        BatchCase{"WholeLines", {{"A\nB\n", 0}, {"C\n", 1}}, {{"A", 0}, {"B", 0}, {"C", 1}}},
        BatchCase{"EndedInALaterBatch",
                  {{"A\nB", 0}, {"B\nC", 1}, {"\n", 2}},
                  {{"A", 0}, {"BB", 0}, {"C", 1}}},
        BatchCase{
            "BegunOverSeveralBatches", {{"X", 0}, {"Y", 1}, {"Z\nW\n", 2}}, {{"XYZ", 0}, {"W", 2}}},
        BatchCase{"AnEmptyLineBegunIsNoLine", {{"A\n\r", 0}, {"\nB\n", 1}}, {{"A", 0}, {"B", 1}}}),
    [](const ::testing::TestParamInfo<BatchCase> &info) { return info.param.name; });

} // namespace
