/*
 * Checks ControlCharacters::IsControl against every row of the shared ControlCharacterCases table,
 * naming the row on failure.
 */
#include "rules/ControlCharacters.h"
#include "support/ControlCharacterCases.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlCharactersTest, TheRuleKnowsEveryCase)
{
    for (const ControlCharacterCase &row : ControlCharacterCases)
        EXPECT_EQ(ControlCharacters::IsControl(row.character), row.control) << row.name;
}

} // namespace
