#include "platform/controls/TextWidthBound.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace {

constexpr qreal Unmeasured = std::numeric_limits<qreal>::quiet_NaN();

bool Printable(char16_t character)
{
    return (character >= 0x20 && character < 0x7F) || (character >= 0xA0 && character <= 0xFF);
}

int GlyphCount(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns())
        glyphs += int(run.glyphIndexes().size());
    return glyphs;
}

} // namespace

TextWidthBound::TextWidthBound(const QFont &font)
    : m_font(font), m_metrics(font),
      m_covered(font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
                font.capitalization() == QFont::MixedCase)
{
    m_advances.fill(Unmeasured);
    m_overhangs.fill(Unmeasured);
}

std::optional<qreal> TextWidthBound::upTo(const QString &text)
{
    if (!m_covered || text.isEmpty())
        return std::nullopt;
    qreal width = 0;
    char16_t previous = 0;
    char16_t lastInk = 0;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (!Printable(code))
            return std::nullopt;
        width += advance(code);
        if (previous != 0)
            width += kerning(previous, code);
        if (code != u' ')
            lastInk = code;
        previous = code;
    }
    return lastInk != 0 ? width + overhang(lastInk) : width;
}

qreal TextWidthBound::natural(const QString &text) const
{
    QTextLayout layout(text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::numeric_limits<int>::max() / 256);
        width = qMax(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return width;
}

qreal TextWidthBound::advance(char16_t character)
{
    qreal &known = m_advances[character];
    if (std::isnan(known))
        known = m_metrics.horizontalAdvance(QChar(character));
    return known;
}

// Kerning that narrows a pair only makes the bound looser; kerning that widens it is added. A
// pair drawn as one glyph (a ligature) may take a neighbour into it and end in a glyph of its own:
// a text with one is laid out whatever its bound.
qreal TextWidthBound::kerning(char16_t first, char16_t second)
{
    if (m_kerning.empty())
        m_kerning.assign(std::size_t(Characters) * Characters, Unmeasured);
    qreal &known = m_kerning[std::size_t(first) * Characters + second];
    if (std::isnan(known)) {
        const QString pair = QString(QChar(first)) + QChar(second);
        known = GlyphCount(pair, m_font) < 2 ? std::numeric_limits<qreal>::infinity()
                                             : qMax<qreal>(0, m_metrics.horizontalAdvance(pair) -
                                                                  advance(first) - advance(second));
    }
    return known;
}

// What a line ending in the character is wider than its advances.
qreal TextWidthBound::overhang(char16_t character)
{
    qreal &known = m_overhangs[character];
    if (std::isnan(known))
        known = qMax<qreal>(0, natural(QString(QChar(character))) - advance(character));
    return known;
}
