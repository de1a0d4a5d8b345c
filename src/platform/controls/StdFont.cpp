/*
 * Holds a font's settings as plain values and turns them into a QFont when needed. An owner can
 * pass a callback that every setter and every assignment runs after storing its value. Copying
 * takes the values but not the callback, which keeps a copy detached from the control it came
 * from.
 */
#include "platform/controls/StdFont.h"

#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"

#include <QFont>
#include <QFontMetricsF>

namespace {
const QString DefaultFontName = QStringLiteral("MS Sans Serif");
constexpr double DefaultFontSize = 8.25;
} // namespace

StdFont::StdFont() : m_name(DefaultFontName), m_size(DefaultFontSize) {}

StdFont::StdFont(std::function<void()> onChange) : StdFont()
{
    m_onChange = std::move(onChange);
}

// m_onChange is left out on purpose, so a copy never reports its changes to the original's owner.
StdFont::StdFont(const StdFont &other)
    : m_name(other.m_name), m_size(other.m_size), m_bold(other.m_bold), m_italic(other.m_italic),
      m_underline(other.m_underline), m_charset(other.m_charset)
{}

// The callback runs once after all the fields are taken, not once for each field.
StdFont &StdFont::operator=(const StdFont &other)
{
    m_name = other.m_name;
    m_size = other.m_size;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    m_charset = other.m_charset;
    changed();
    return *this;
}

void StdFont::setName(const QString &name)
{
    m_name = name;
    changed();
}

void StdFont::setSize(double points)
{
    // Error 380 is raised before anything is stored, so the old size stays.
    if (points <= 0)
        RaiseVbError(VbError::InvalidPropertyValue);
    m_size = points;
    changed();
}

void StdFont::setBold(bool bold)
{
    m_bold = bold;
    changed();
}

void StdFont::setItalic(bool italic)
{
    m_italic = italic;
    changed();
}

void StdFont::setUnderline(bool underline)
{
    m_underline = underline;
    changed();
}

void StdFont::setCharset(qint16 charset)
{
    m_charset = charset;
    changed();
}

QFont StdFont::toQFont() const
{
    QFont font(m_name);
    // The size is scaled for the display, the same way the canvas is scaled. The charset is not
    // passed on to the QFont.
    font.setPointSizeF(ScaledPoints(m_size));
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    return font;
}

double StdFont::TextWidth(const QString &text) const
{
    return PixelsToTwips(QFontMetricsF(toQFont()).horizontalAdvance(text));
}

void StdFont::changed()
{
    // A font made with the default constructor has no callback, so its changes reach no one.
    if (m_onChange)
        m_onChange();
}
