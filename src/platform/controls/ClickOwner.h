#pragma once

#include <QObject>
#include <QPointer>

class QWindow;

// The press and the release of a click belong to the window the press began in. A question that
// closes between the two, answered or timed out, leaves the screen beneath it under the mouse;
// the rest of the click is not the screen's and is dropped, as is the second click of a double
// click whose first click went to another window, and a press that reaches a window no longer
// on view. Pop-up windows (menus, drop-down lists) take a click begun in their owner as Qt
// gives it.
class ClickOwner : public QObject
{
public:
    static ClickOwner &instance();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ClickOwner();
    // True when the event is not the window's to have.
    bool drops(QWindow &window, const QEvent &event);

    QPointer<QWindow> m_clickWindow;
    QPointer<QWindow> m_previousClickWindow;
    bool m_clickInView = false;
};
