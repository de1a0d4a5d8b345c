/*
 * Checks that Normalised gives each definition text one canonical form, whether it is handed the
 * text or the list from Tokens. Names and keywords are lowered and quotes dropped where the name
 * doesn't need them. Comments and extra spaces go, and text literals stay as written. A table
 * row's written and normal forms drive both checks.
 */
#include "platform/store/DefinitionText.h"

#include <gtest/gtest.h>

namespace {

struct NormalCase
{
    const char *name;
    const char *written;
    const char *normal;
};

void PrintTo(const NormalCase &c, std::ostream *out)
{
    *out << c.name;
}

// Square brackets, backticks and double quotes drop from one-word names, while a name with a space
// or a doubled quote keeps double quotes. An unclosed name gets a closing quote appended, but an
// unclosed text does not, and an unclosed block comment drops everything after it.
const NormalCase NormalCases[] = {
    {"WordsAndNamesInLowerCase", "CREATE TABLE \"T\" ([A] INTEGER, `b` Text)",
     "create table t ( a integer , b text )"},
    {"TextsAsTheyStand", "DEFAULT 'AbC ''x'''", "default 'AbC ''x'''"},
    {"CommentsAndSpacesDropped", "a -- a note\n  b /* x */\tc -- to the end", "a b c"},
    {"NamesThatNeedTheirQuotesKeepThem", "\"Two Words\" \"A\"\"b\"", "\"two words\" \"a\"\"b\""},
    {"LettersBeyondAsciiLoweredAsQtLowersThem",
     "\xC3\x84"
     "BC \xC4\xB0"
     "d",
     "\xC3\xA4"
     "bc i\xCC\x87"
     "d"},
    {"ATextNeverClosedRunsToTheEnd", "x 'ab c", "x 'ab c"},
    {"ANameNeverClosedRunsToTheEnd", "x \"Ab c", "x \"ab c\""},
    {"ACommentNeverClosedEndsTheWords", "x /* y", "x"},
    {"Nothing", " -- only a note", ""},
};

class DefinitionTextTest : public ::testing::TestWithParam<NormalCase>
{};

// Read straight or through its words, a definition comes to the same text.
TEST_P(DefinitionTextTest, NormalisedAlikeStraightAndThroughItsWords)
{
    // The table holds UTF-8 bytes, so they are decoded as UTF-8 before normalising.
    const QString written = QString::fromUtf8(GetParam().written);
    // Comparing as std::string lets gtest print both texts when they differ.
    EXPECT_EQ(DefinitionText::Normalised(written).toStdString(), GetParam().normal);
    EXPECT_EQ(DefinitionText::Normalised(DefinitionText::Tokens(written)).toStdString(),
              GetParam().normal);
}

INSTANTIATE_TEST_SUITE_P(Store, DefinitionTextTest, ::testing::ValuesIn(NormalCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
