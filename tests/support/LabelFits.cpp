#include "support/LabelFits.h"

#include "platform/controls/ControlWidgets.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

void ExpectShowsWhole(const Label &label)
{
    const QWidget *widget = WidgetOf(label);
    ASSERT_NE(widget, nullptr);
    const QRect room = widget->contentsRect();
    // A word longer than the room stays one word, wider than the room, as on screen.
    const QRect needed =
        QFontMetrics(widget->font())
            .boundingRect(QRect(0, 0, room.width(), room.height()),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label.Caption());
    EXPECT_LE(needed.width(), room.width())
        << label.Name().toStdString() << " cuts \"" << label.Caption().toStdString() << '"';
    EXPECT_LE(needed.height(), room.height())
        << label.Name().toStdString() << " wraps \"" << label.Caption().toStdString() << '"';
}
