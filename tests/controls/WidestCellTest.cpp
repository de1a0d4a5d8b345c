// The widest cell of a column asks the list's delegate for as few cells as it can without
// costing more than asking it for every cell: what a font's bound lacks is measured only where
// many cells need it, and what is measured stays with the font for the next sizing.
#include "platform/controls/WidestCell.h"
#include "platform/controls/TextWidthBound.h"

#include <QFont>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A font of its own per test, so that no other sizing has measured it.
QFont FreshFont(double points)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    return font;
}

struct Sized
{
    int width;
    // The rows the delegate was asked to measure, in order.
    QList<int> measured;
};

// Sizes the texts as a column with the bound of `font`; the delegate's width of a row stands in
// as ten times its row number plus one, so the answer names the row measured last.
Sized SizeColumn(const QFont &font, const QStringList &texts)
{
    Sized sized{0, {}};
    WidestCell widest(
        TextWidthBound::Of(font).get(), [&](int row) { return texts.at(row); },
        [&](int row) {
            sized.measured.append(row);
            return 10 * row + 1;
        });
    for (int row = 0; row < texts.size(); ++row)
        widest.add(row, texts.at(row), 0);
    sized.width = widest.width();
    return sized;
}

QStringList Numbered(int count)
{
    QStringList texts;
    for (int index = 0; index < count; ++index)
        texts << QStringLiteral("OLD%1").arg(10000 + index * 37 % 9000);
    return texts;
}

TEST(TextWidthBoundTest, AFontKeepsOneBoundForEverySizing)
{
    const QFont font = FreshFont(9.5);
    QFont bold = font;
    bold.setBold(true);

    EXPECT_EQ(TextWidthBound::Of(font), TextWidthBound::Of(FreshFont(9.5)));
    EXPECT_NE(TextWidthBound::Of(font), TextWidthBound::Of(bold));
}

// A few texts in a font nothing has measured: each is measured whole, as every cell would be,
// and nothing of the font is measured for later.
TEST(WidestCellTest, AFewCellsInANewFontAreMeasuredWhole)
{
    const QFont font = FreshFont(10.5);
    const QStringList texts{QStringLiteral("Miller, Ann"), QStringLiteral("Smith, John"),
                            QStringLiteral("Miller, Ann"), QStringLiteral("Li, Wu")};

    const Sized sized = SizeColumn(font, texts);

    EXPECT_EQ(sized.measured, (QList<int>{0, 1, 3})) << "each text once";
    EXPECT_EQ(sized.width, 31);
    qreal width = 0;
    EXPECT_EQ(TextWidthBound::Of(font)->measuredUpTo(texts.at(0), width),
              TextWidthBound::Coverage::Unmeasured);
    TextWidthBound::Of(font)->forgetUnmeasured();
}

// Many texts of few characters: the font's characters and pairs are measured once, the widest
// text alone is measured by the delegate, and the next sizing in the font, of a few texts made
// of those characters, measures nothing of the font again.
TEST(WidestCellTest, ManyCellsMeasureTheFontOnceAndTheNextSizingKeepsIt)
{
    const QFont font = FreshFont(11.5);
    const QStringList many = Numbered(400);
    const TextWidthBound reference(font);
    int widest = 0;
    for (int row = 1; row < many.size(); ++row) {
        if (reference.natural(many.at(row)) > reference.natural(many.at(widest)))
            widest = row;
    }

    const Sized first = SizeColumn(font, many);
    ASSERT_EQ(first.measured.size(), 1);
    EXPECT_EQ(reference.natural(many.at(first.measured.first())),
              reference.natural(many.at(widest)));

    const QStringList few{many.at(3), many.at(5)};
    qreal width = 0;
    for (const QString &text : few)
        EXPECT_EQ(TextWidthBound::Of(font)->measuredUpTo(text, width),
                  TextWidthBound::Coverage::Measured)
            << qPrintable(text);
    EXPECT_EQ(SizeColumn(font, few).measured.size(), 1);
}

} // namespace
