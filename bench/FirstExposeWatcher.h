#pragma once

#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>

// In a started program: says "shown" on stdout as soon as any top-level window is exposed, then
// runs `then` (which may say more) and leaves, so that the start-up benchmarks time the start to
// the first window.
class FirstExposeWatcher : public QObject
{
public:
    explicit FirstExposeWatcher(std::function<void()> then = {}) : m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && qobject_cast<QWindow *>(watched) &&
            static_cast<QWindow *>(watched)->isExposed()) {
            std::puts("shown");
            std::fflush(stdout);
            if (m_then)
                m_then();
            std::_Exit(0);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};
