/*
 * Gives the screen tests an error channel that collects every report, a filter for the offscreen
 * platform's warnings held in s_quietWarnings, and helpers that work lists as an operator would.
 * SessionErrorChannel::open must run before the code under test reports anything, and take or
 * close then reads what ErrorCollector gathered in between. The list helpers find the Qt widget
 * behind a control, act on it through QTest, and drain events after each step, so the widget's
 * handlers have run before they return.
 */
#include "support/ScreenOperator.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListGrid.h"
#include "platform/controls/ListItem.h"
#include "platform/controls/ListItemCollection.h"
#include "platform/controls/ListView.h"
#include "session/SessionObjects.h"
#include "support/OffscreenWarnings.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <optional>
#include <utility>

using namespace ControlsTest;

namespace {

// The filter lives only while this holds one: emplace makes it and reset drops it.
std::optional<QuietOffscreenWarnings> s_quietWarnings;

} // namespace

bool ErrorCollector::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    Q_UNUSED(lEventID);
    // The event's data is a map that ErrorRecord reads back; the event ID is not looked at, so
    // every event published on the channel counts as an error.
    const ErrorRecord record = ErrorRecord::FromVariant(vData.toMap());
    errors.append({record.Number, record.Source, record.AdditionalString});
    return true;
}

void SessionErrorChannel::open()
{
    // Installed as g_objErrorChannel only after the collector has subscribed, so no report can
    // reach the channel before someone is listening.
    m_channel = New<EventChannelFactory>()->GetChannel(1, true, 60);
    m_lCookie = m_channel->Subscribe(0, &m_collector);
    g_objErrorChannel = m_channel;
}

void SessionErrorChannel::close(bool bErrorsExpected)
{
    if (!bErrorsExpected) {
        for (const ReportedError &error : m_collector.errors)
            ADD_FAILURE() << "error reported: " << error.number << " "
                          << error.source.toStdString();
    }
    // Needs open first, since m_channel and the cookie are only set there.
    m_channel->Unsubscribe(0, m_lCookie);
    g_objErrorChannel.reset();
    m_channel.reset();
}

QList<ReportedError> SessionErrorChannel::take()
{
    // std::exchange hands back the list and leaves it empty, so a later close judges only the
    // errors reported after this take.
    return std::exchange(m_collector.errors, {});
}

void InstallOffscreenWarningFilter()
{
    s_quietWarnings.emplace();
}

void RemoveOffscreenWarningFilter()
{
    s_quietWarnings.reset();
}

bool ChooseListItem(ComboBox &list, const QString &sItem)
{
    // The item is chosen on the open popup's view with Return, as from the keyboard, so the combo
    // box's own activation runs and the item's Click with it.
    Focus(list);
    auto *combo = qobject_cast<QComboBox *>(WidgetOf(list));
    combo->showPopup();
    DrainEvents();
    // Items match by exact text, and the first match wins; indices here count from 0, as the
    // model's rows do.
    for (qint32 i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) == sItem) {
            combo->view()->setCurrentIndex(combo->model()->index(i, 0));
            QTest::keyClick(combo->view(), Qt::Key_Return);
            DrainEvents();
            return true;
        }
    }
    // No such item: the popup is closed again, leaving the list as it was found.
    combo->hidePopup();
    DrainEvents();
    return false;
}

namespace {

// The row's middle on the list's view, the row scrolled into view first.
void AtListRow(ListView &list, qint32 nRow, const std::function<void(QWidget *, QPoint)> &act)
{
    // The grid is either a child of the list's widget or that widget itself.
    auto *grid = WidgetOf(list)->findChild<ListGrid *>();
    if (!grid)
        grid = qobject_cast<ListGrid *>(WidgetOf(list));
    // In a void function, ASSERT_NE returns on failure, so act never runs with a null grid.
    ASSERT_NE(grid, nullptr);
    // Rows count from 1 while model rows count from 0, hence nRow - 1 below: row 3 is model index
    // 2.
    list.ListItems().Item(nRow).EnsureVisible();
    DrainEvents();
    const QRect rect = grid->visualRect(grid->model()->index(nRow - 1, 0));
    act(grid->viewport(), rect.center());
    DrainEvents();
}

} // namespace

void ClickListRow(ListView &list, qint32 nRow)
{
    AtListRow(list, nRow, [](QWidget *view, QPoint at) {
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    });
}

bool ListRowDrawnSelected(ListView &list, qint32 nRow)
{
    const qint32 count = list.ListItems().Count();
    // Row 1 is compared with row 2, and any other row with row 1; that reference row must exist
    // and be unselected, or there is nothing to compare against.
    const qint32 other = nRow == 1 ? 2 : 1;
    if (nRow < 1 || nRow > count || count < 2 || list.ListItems().Item(other).Selected()) {
        ADD_FAILURE() << "row " << nRow << " of " << count << " rows, row " << other
                      << " not selected, is needed to compare";
        return false;
    }
    std::optional<QColor> drawn;
    bool selected = false;
    // The reference row is grabbed first, so drawn is empty on its pass and selected stays false.
    // On the target's pass, selected is true when its pixel differs: a white reference and a blue
    // target give true.
    for (const qint32 row : {other, nRow}) {
        AtListRow(list, row, [&](QWidget *view, QPoint) {
            // The lambda gets only the viewport and the centre, so the row's rectangle is taken
            // again from the grid, which is the viewport's parent.
            auto *grid = qobject_cast<QAbstractItemView *>(view->parentWidget());
            const QRect rect = grid->visualRect(grid->model()->index(row - 1, 0));
            // Left of the text and above it: the cell's background.
            const QColor color = view->grab(rect).toImage().pixelColor(2, 2);
            selected = drawn && color != *drawn;
            drawn = color;
        });
    }
    return selected;
}

void DoubleClickListRow(ListView &list, qint32 nRow)
{
    AtListRow(list, nRow, [](QWidget *view, QPoint at) {
        // A double click is a click and a second press on the same place.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
    });
}
