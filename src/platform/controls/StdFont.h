#pragma once

#include <QString>
#include <functional>

class QFont;

// The font of a form or control: name, size in points, bold, italic, underline and the
// character set. A control hands out its own font by reference, so `ctl.Font().setBold(true)`
// changes the control at once; a copy is a detached value.
class StdFont
{
public:
    StdFont();
    // A font that calls `onChange` after each change (the font of a form or control).
    explicit StdFont(std::function<void()> onChange);
    StdFont(const StdFont &other);
    // Takes the other font's values and keeps its own owner.
    StdFont &operator=(const StdFont &other);

    QString Name() const { return m_name; }
    void setName(const QString &name);
    double Size() const { return m_size; }
    // A size of 0 or less raises error 380.
    void setSize(double points);
    bool Bold() const { return m_bold; }
    void setBold(bool bold);
    bool Italic() const { return m_italic; }
    void setItalic(bool italic);
    bool Underline() const { return m_underline; }
    void setUnderline(bool underline);
    // Kept for the screens (162 Turkish, 134 Simplified Chinese, 204 Cyrillic); Qt draws every
    // script from Unicode whatever the value.
    qint16 Charset() const { return m_charset; }
    void setCharset(qint16 charset);

    QFont toQFont() const;
    // How wide the text is written in this font, in twips.
    double TextWidth(const QString &text) const;

private:
    void changed();

    QString m_name;
    double m_size;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    qint16 m_charset = 0;
    std::function<void()> m_onChange;
};
