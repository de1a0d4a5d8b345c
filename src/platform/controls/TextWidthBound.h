#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// A cheap upper bound of the width a single line of text lays out to (the natural width, as a
// list's cells are measured), from its characters' advances: Qt's shaping of Latin-1 text moves
// a glyph only by its pair with the next one (kerning), unless the pair becomes one glyph (a
// ligature), and the line is widened by the overhang of its last glyph. Advances and overhangs
// are measured once per character and kerning once per pair, so a column of thousands of texts
// need lay out only those that can be the widest.
class TextWidthBound
{
public:
    explicit TextWidthBound(const QFont &font);

    // Nothing for a text whose width the bound does not cover: empty, or with a character
    // outside printable Latin-1, or in a font that spaces its letters or words. Infinite for a
    // text with a ligature.
    std::optional<qreal> upTo(const QString &text);
    // The exact width of a single line of text, laid out as a list's cell measures it.
    qreal natural(const QString &text) const;

private:
    static constexpr int Characters = 256;

    qreal advance(char16_t character);
    qreal kerning(char16_t first, char16_t second);
    qreal overhang(char16_t character);

    QFont m_font;
    QFontMetricsF m_metrics;
    bool m_covered;
    std::array<qreal, Characters> m_advances;
    std::array<qreal, Characters> m_overhangs;
    // Only what a pair adds to its characters' advances, made when the first pair is measured.
    std::vector<qreal> m_kerning;
};
