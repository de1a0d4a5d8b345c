/*
 * Checks that a label or check box shows its caption uncut by measuring it in the widget's font
 * against the room the widget gives. A label's caption is measured word-wrapped within its
 * contents rectangle. A check box's text is taken as the lines it was broken into, each measured
 * against the width beside the indicator.
 */
#include "support/LabelFits.h"

#include "platform/controls/ControlWidgets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QStyle>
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

void ExpectShowsWhole(const CheckBox &box)
{
    const auto *shown = qobject_cast<const QCheckBox *>(WidgetOf(box));
    ASSERT_NE(shown, nullptr);
    const QFontMetrics metrics(shown->font());
    // The room for text is the widget's width less the indicator and the gap before the caption.
    const int room = shown->width() - shown->style()->pixelMetric(QStyle::PM_IndicatorWidth) -
                     shown->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    const QStringList lines = shown->text().split(QLatin1Char('\n'));
    // Line breaks stand in for spaces, so rejoining the lines with spaces must give back the
    // caption.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), box.Caption()) << box.Name().toStdString();
    EXPECT_LE(lines.size() * metrics.lineSpacing(), shown->height())
        << box.Name().toStdString() << " wraps \"" << box.Caption().toStdString() << '"';
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(QString(line).remove(QLatin1Char('&'))), room)
            << box.Name().toStdString() << " cuts \"" << line.toStdString() << '"';
}
