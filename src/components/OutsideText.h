#pragma once

#include <QString>

// A text from outside the program (a setting's value, a path, a line of a file) as a message
// quotes it: whole when it is short, otherwise its start, "…" and its length, so a message stays
// readable whatever the value holds.
inline constexpr qsizetype MostQuotedCharacters = 120;
QString ShownOutsideText(const QString &text);
