#include "components/OutsideText.h"

QString ShownOutsideText(const QString &text)
{
    if (text.size() <= MostQuotedCharacters)
        return text;
    // Never half a character made of two UTF-16 units.
    const qsizetype cut = text.at(MostQuotedCharacters - 1).isHighSurrogate()
                              ? MostQuotedCharacters - 1
                              : MostQuotedCharacters;
    return QStringLiteral("%1… (%2 characters)").arg(text.left(cut)).arg(text.size());
}
