#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// A cheap upper bound of the width a single line of text lays out to (the natural width, as a
// list's cells are measured), from its characters' advances: Qt's shaping of Latin-1 text moves
// a glyph only by its pair with the next one (kerning), unless the pair becomes one glyph (a
// ligature), and the line is widened by the overhang of its last glyph. Advances and overhangs
// are measured once per character and kerning once per pair, and kept with the font for the
// process, so a column of thousands of texts need lay out only those that can be the widest.
class TextWidthBound
{
public:
    // The bound of a font, shared: what one sizing measured the next in that font need not.
    static std::shared_ptr<TextWidthBound> Of(const QFont &font);

    explicit TextWidthBound(const QFont &font);

    // What the bound knows of a text: nothing when it does not cover it (empty, or with a
    // character outside printable Latin-1, or in a font that spaces its letters or words).
    enum class Coverage { Uncovered, Unmeasured, Measured };

    // Nothing for a text the bound does not cover. Infinite for a text with a ligature.
    std::optional<qreal> upTo(QStringView text);
    // The same from what is measured already, measuring nothing: Measured with `width` set, or
    // Unmeasured, what is missing then counted (unmeasured()) until measured or forgotten.
    Coverage measuredUpTo(QStringView text, qreal &width);
    // How many characters and pairs measuredUpTo found missing, each counted once.
    qsizetype unmeasured() const { return qsizetype(m_missing.size()); }
    // They are not measured after all: the next measuredUpTo counts them again.
    void forgetUnmeasured();
    // The exact width of a single line of text, laid out as a list's cell measures it.
    qreal natural(const QString &text) const;

private:
    static constexpr int Characters = 256;
    using Row = std::array<qreal, Characters>;

    // The bound of a text, each part measured where missing (Measure) or counted as missing.
    template <bool Measure> Coverage bound(QStringView text, qreal &width);
    // A part of a bound as kept, measured where missing (Measure) or marked as missing.
    template <bool Measure> qreal part(qreal &kept, char16_t first, char16_t second, bool &whole);
    qreal advance(char16_t character);
    qreal kerning(char16_t first, char16_t second);
    Row &kerningRow(char16_t first)
    {
        std::unique_ptr<Row> &row = m_kerning[first];
        return row ? *row : newKerningRow(row);
    }
    static Row &newKerningRow(std::unique_ptr<Row> &row);
    qreal overhang(char16_t character);

    QFont m_font;
    QFontMetricsF m_metrics;
    bool m_covered;
    Row m_advances;
    Row m_overhangs;
    // Only what a pair adds to its characters' advances, by its first character; a row is made
    // when its first pair is measured.
    std::array<std::unique_ptr<Row>, Characters> m_kerning;
    // The kept values measuredUpTo marked as missing.
    std::vector<qreal *> m_missing;
};
