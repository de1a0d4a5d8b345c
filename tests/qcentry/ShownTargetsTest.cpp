/*
 * Checks ShownTargets, which remembers, for each target box, the text it last showed and the exact
 * value behind it. Stored returns that value only while the box's text equals the shown text
 * exactly, so 0.650, 0,65, empty text or a box never shown give nothing. Showing again replaces
 * the pair, Typed forgets one box, and Clear forgets all of them.
 */
#include "qc/ShownTargets.h"

#include <gtest/gtest.h>

namespace {

// A target box keeps the value behind the text it was given until the operator changes the text.
TEST(ShownTargetsTest, ABoxKeepsItsValueWhileItShowsItsText)
{
    ShownTargets targets;
    EXPECT_FALSE(targets.Stored(ShownTargets::Mean, QString())) << "nothing shown yet";

    // The shown text is rounded: 0.65 stands for about 0.6503, so only the kept value is exact.
    const double stored = 8.37 / 12.87;
    targets.Show(ShownTargets::Mean, QStringLiteral("0.65"), stored);
    targets.Show(ShownTargets::HighLimit, QStringLiteral("0.77"), 9.9 / 12.87);
    const struct
    {
        ShownTargets::Target target;
        const char *text;
        std::optional<double> stored;
    } cases[] = {
        {ShownTargets::Mean, "0.65", stored},       {ShownTargets::Mean, "0.650", std::nullopt},
        {ShownTargets::Mean, "0,65", std::nullopt}, {ShownTargets::Mean, "", std::nullopt},
        {ShownTargets::SD, "0.65", std::nullopt},   {ShownTargets::HighLimit, "0.77", 9.9 / 12.87},
    };
    for (const auto &c : cases)
        EXPECT_EQ(targets.Stored(c.target, QLatin1String(c.text)), c.stored)
            << c.target << " " << c.text;

    targets.Show(ShownTargets::Mean, QStringLiteral("0.66"), 0.66);
    EXPECT_EQ(targets.Stored(ShownTargets::Mean, QStringLiteral("0.66")), 0.66) << "shown anew";
    // Typed over with the same text, the box holds what was typed.
    targets.Typed(ShownTargets::Mean);
    EXPECT_FALSE(targets.Stored(ShownTargets::Mean, QStringLiteral("0.66")));
    EXPECT_EQ(targets.Stored(ShownTargets::HighLimit, QStringLiteral("0.77")), 9.9 / 12.87);
    targets.Clear();
    EXPECT_FALSE(targets.Stored(ShownTargets::Mean, QStringLiteral("0.66")));
    EXPECT_FALSE(targets.Stored(ShownTargets::HighLimit, QStringLiteral("0.77")));
}

} // namespace
