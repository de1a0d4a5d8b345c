#include "platform/controls/TextWidthBound.h"

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace {

constexpr qreal Unmeasured = std::numeric_limits<qreal>::quiet_NaN();
// Found missing by measuredUpTo, not measured yet: no measure is negative.
constexpr qreal Missing = -1;
// The fonts whose bounds are kept: a program's lists use a few.
constexpr qsizetype KeptFonts = 32;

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

std::shared_ptr<TextWidthBound> TextWidthBound::Of(const QFont &font)
{
    static QHash<QFont, std::shared_ptr<TextWidthBound>> kept;
    // Least recently asked for first.
    static QList<QFont> asked;
    if (const auto known = kept.constFind(font); known != kept.cend()) {
        asked.removeOne(font);
        asked.append(font);
        return *known;
    }
    if (asked.size() >= KeptFonts)
        kept.remove(asked.takeFirst());
    asked.append(font);
    return *kept.insert(font, std::make_shared<TextWidthBound>(font));
}

TextWidthBound::TextWidthBound(const QFont &font)
    : m_font(font), m_metrics(font),
      m_covered(font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
                font.capitalization() == QFont::MixedCase)
{
    m_advances.fill(Unmeasured);
    m_overhangs.fill(Unmeasured);
}

// A part of a bound: an advance (no second character), a pair's kerning, or an overhang (the
// character given as `second`, and no first).
template <bool Measure>
qreal TextWidthBound::part(qreal &kept, char16_t first, char16_t second, bool &whole)
{
    if (kept >= 0)
        return kept;
    if constexpr (Measure) {
        if (first != 0 && second != 0)
            return kerning(first, second);
        return first != 0 ? advance(first) : overhang(second);
    } else {
        // What is missing is marked with a value no measure gives, so that it is counted once.
        if (std::isnan(kept)) {
            kept = Missing;
            m_missing.push_back(&kept);
        }
        whole = false;
        return 0;
    }
}

template <bool Measure>
TextWidthBound::Coverage TextWidthBound::bound(QStringView text, qreal &width)
{
    if (!m_covered || text.isEmpty())
        return Coverage::Uncovered;
    // Summed apart from `width`, which may share memory with the parts as far as the compiler
    // knows, so that each part is not written out and read back.
    qreal sum = 0;
    bool whole = true;
    char16_t previous = 0;
    char16_t lastInk = 0;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (!Printable(code))
            return Coverage::Uncovered;
        sum += part<Measure>(m_advances[code], code, 0, whole);
        if (previous != 0)
            sum += part<Measure>(kerningRow(previous)[code], previous, code, whole);
        if (code != u' ')
            lastInk = code;
        previous = code;
    }
    if (lastInk != 0)
        sum += part<Measure>(m_overhangs[lastInk], 0, lastInk, whole);
    width = sum;
    return whole ? Coverage::Measured : Coverage::Unmeasured;
}

std::optional<qreal> TextWidthBound::upTo(QStringView text)
{
    qreal width = 0;
    return bound<true>(text, width) == Coverage::Uncovered ? std::nullopt : std::optional(width);
}

TextWidthBound::Coverage TextWidthBound::measuredUpTo(QStringView text, qreal &width)
{
    return bound<false>(text, width);
}

void TextWidthBound::forgetUnmeasured()
{
    for (qreal *known : m_missing) {
        if (*known == Missing)
            *known = Unmeasured;
    }
    m_missing.clear();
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
    if (!(known >= 0))
        known = m_metrics.horizontalAdvance(QChar(character));
    return known;
}

// Kerning that narrows a pair only makes the bound looser; kerning that widens it is added. A
// pair drawn as one glyph (a ligature) may take a neighbour into it and end in a glyph of its own:
// a text with one is laid out whatever its bound.
qreal TextWidthBound::kerning(char16_t first, char16_t second)
{
    qreal &known = kerningRow(first)[second];
    if (!(known >= 0)) {
        const QString pair = QString(QChar(first)) + QChar(second);
        known = GlyphCount(pair, m_font) < 2 ? std::numeric_limits<qreal>::infinity()
                                             : qMax<qreal>(0, m_metrics.horizontalAdvance(pair) -
                                                                  advance(first) - advance(second));
    }
    return known;
}

TextWidthBound::Row &TextWidthBound::newKerningRow(std::unique_ptr<Row> &row)
{
    row = std::make_unique<Row>();
    row->fill(Unmeasured);
    return *row;
}

// What a line ending in the character is wider than its advances.
qreal TextWidthBound::overhang(char16_t character)
{
    qreal &known = m_overhangs[character];
    if (!(known >= 0))
        known = qMax<qreal>(0, natural(QString(QChar(character))) - advance(character));
    return known;
}
