/*
 * Replays a page's recorded items onto a painter in the order they were added, so later items
 * paint over earlier ones; each item sets the font or pen it needs before drawing.
 */
#include "platform/controls/PrintTargetPage.h"

#include <QPainter>
#include <QPen>

void PrintTargetPage::paint(QPainter &painter) const
{
    for (const auto &item : items) {
        if (const auto *text = std::get_if<Text>(&item)) {
            painter.setFont(text->font);
            // A rule drawn before leaves its pen behind: text is always black.
            painter.setPen(Qt::black);
            painter.drawText(text->baseline, text->text);
        } else if (const auto *picture = std::get_if<Picture>(&item)) {
            // Only the source rectangle of the image is drawn, scaled to fill the target
            // rectangle.
            painter.drawImage(picture->target, picture->image, picture->source);
        } else {
            const auto &line = std::get<Line>(item);
            painter.setPen(QPen(line.color, line.width));
            painter.drawLine(line.line);
        }
    }
}
