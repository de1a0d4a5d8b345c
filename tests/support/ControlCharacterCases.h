#pragma once

#include <QString>

// The one table of cases of the control-character rule (rules/ControlCharacters.h), which every
// place that takes text from outside walks, each with the exceptions it allows.
struct ControlCharacterCase
{
    const char *name;
    char32_t character;
    bool control;

    QString text() const { return QString::fromUcs4(&character, 1); }
    bool latin1() const { return character <= 0xFF; }
};

inline constexpr ControlCharacterCase ControlCharacterCases[] = {
    {"NUL", 0x00, true},
    {"BEL", 0x07, true},
    {"TAB", 0x09, true},
    {"LF", 0x0A, true},
    {"CR", 0x0D, true},
    {"ESC", 0x1B, true},
    {"US", 0x1F, true},
    {"DEL", 0x7F, true},
    {"PAD", 0x80, true},
    {"NEL", 0x85, true},
    {"APC", 0x9F, true},
    {"LineSeparator", 0x2028, true},
    {"ParagraphSeparator", 0x2029, true},
    {"Blank", 0x20, false},
    {"Tilde", 0x7E, false},
    {"NoBreakSpace", 0xA0, false},
    {"EAcute", 0xE9, false},
    {"Euro", 0x20AC, false},
    {"ZeroWidthSpace", 0x200B, false},
    {"Ideograph", 0x4E2D, false},
};
