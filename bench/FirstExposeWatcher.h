#pragma once

#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

// In a started program: says "shown" on stdout as soon as any top-level window is exposed, then
// leaves, so that the start-up benchmark times the start to the first window.
class FirstExposeWatcher : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && qobject_cast<QWindow *>(watched) &&
            static_cast<QWindow *>(watched)->isExposed()) {
            std::puts("shown");
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};
