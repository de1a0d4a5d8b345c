#pragma once

#include <QFont>
#include <QStringList>

class QPaintDevice;

// Breaks a text into the lines that fit `width` (device units of `device`): at line breaks,
// between words, and inside a word only when one word alone is too wide. An empty text, or an
// empty line in it, gives an empty line.
QStringList FitTextLines(const QString &text, const QFont &font, QPaintDevice *device,
                         double width);
