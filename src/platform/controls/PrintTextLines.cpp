/*
 * Splits the text at every kind of line break, then lets QTextLayout break each paragraph at the
 * given width, and returns the pieces as plain strings.
 */
#include "platform/controls/PrintTextLines.h"

#include <QRegularExpression>
#include <QTextLayout>

QStringList FitTextLines(const QString &text, const QFont &font, QPaintDevice *device, double width)
{
    QStringList lines;
    // "\r\n" is tried first, so a Windows line end counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString &paragraph : text.split(lineBreak)) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what makes the layout choose where this line ends, so textStart
            // and textLength are read only after it.
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}
