#include "platform/controls/PrintTargetPage.h"

#include <QPainter>

void PrintTargetPage::paint(QPainter &painter) const
{
    for (const auto &item : items) {
        if (const auto *text = std::get_if<Text>(&item)) {
            painter.setFont(text->font);
            painter.drawText(text->baseline, text->text);
        } else {
            const auto &picture = std::get<Picture>(item);
            painter.drawImage(picture.target, picture.image, picture.source);
        }
    }
}
