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
// What a text's bound is made of, numbered: a character's advance (its code), the overhang of a
// last character, a pair's kerning.
constexpr int OverhangItem = 1 << 16;
constexpr int PairItem = 2 << 16;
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

qreal &TextWidthBound::kept(int item)
{
    const auto character = std::size_t(item & 0xFF);
    if (item >= PairItem)
        return kerningRow(char16_t((item >> 8) & 0xFF))[character];
    return (item >= OverhangItem ? m_overhangs : m_advances)[character];
}

// `value` gives an item's part of the bound, or nothing while it is not measured.
template <typename Value>
TextWidthBound::Coverage TextWidthBound::bound(QStringView text, qreal &width, Value value) const
{
    if (!m_covered || text.isEmpty())
        return Coverage::Uncovered;
    width = 0;
    bool whole = true;
    const auto add = [&](int item) {
        if (const std::optional<qreal> part = value(item))
            width += *part;
        else
            whole = false;
    };
    char16_t previous = 0;
    char16_t lastInk = 0;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (!Printable(code))
            return Coverage::Uncovered;
        add(code);
        if (previous != 0)
            add(PairItem | previous << 8 | code);
        if (code != u' ')
            lastInk = code;
        previous = code;
    }
    if (lastInk != 0)
        add(OverhangItem | lastInk);
    return whole ? Coverage::Measured : Coverage::Unmeasured;
}

std::optional<qreal> TextWidthBound::upTo(QStringView text)
{
    qreal width = 0;
    const Coverage coverage = bound(text, width, [this](int item) -> std::optional<qreal> {
        const auto character = char16_t(item & 0xFF);
        if (item >= PairItem)
            return kerning(char16_t((item >> 8) & 0xFF), character);
        return item >= OverhangItem ? overhang(character) : advance(character);
    });
    return coverage == Coverage::Uncovered ? std::nullopt : std::optional(width);
}

// What is missing is marked with a value no measure gives, so that it is counted once.
TextWidthBound::Coverage TextWidthBound::measuredUpTo(QStringView text, qreal &width)
{
    return bound(text, width, [this](int item) -> std::optional<qreal> {
        qreal &known = kept(item);
        if (known >= 0)
            return known;
        if (std::isnan(known)) {
            known = Missing;
            m_missing.push_back(&known);
        }
        return std::nullopt;
    });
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

TextWidthBound::Row &TextWidthBound::kerningRow(char16_t first)
{
    std::unique_ptr<Row> &row = m_kerning[first];
    if (!row) {
        row = std::make_unique<Row>();
        row->fill(Unmeasured);
    }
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
