#include "rules/ResultText.h"

#include <gtest/gtest.h>

// The texts of every operator with every kind of range are tested through results review and
// the patient reports (tests/results/PrintTest.cpp); here the codes beyond the list.

namespace {

TEST(RangeOperatorTest, CodesOneToFourOnly)
{
    const std::pair<qint32, const char *> cases[] = {{0, ""},   {1, "<"}, {2, "<="}, {3, ">"},
                                                     {4, ">="}, {5, ""},  {-1, ""}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(RangeOperatorText(code), QLatin1String(text)) << code;
}

} // namespace
