#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWindow>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <functional>

// With TESSARYN_BENCH_AT_MAIN=1, called first in a started program's main: says "shown" and
// leaves, so that the start-up benchmarks time what comes before main (loading and relocating the
// libraries, the static constructors) alone.
inline void LeaveAtMainWhenAsked()
{
    if (qEnvironmentVariableIntValue("TESSARYN_BENCH_AT_MAIN") != 1)
        return;
    std::puts("shown");
    std::fflush(stdout);
    std::_Exit(0);
}

// In a started program: says "shown" on stdout as soon as any top-level window is exposed, then
// runs `then` (which may say more) and leaves, so that the start-up benchmarks time the start to
// the first window. With TESSARYN_BENCH_DRAWN=1 it says so once that window has drawn itself, so
// that what a start leaves to the first drawing is timed too.
class FirstExposeWatcher : public QObject
{
public:
    explicit FirstExposeWatcher(std::function<void()> then = {}) : m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_saying || event->type() != QEvent::Expose || !qobject_cast<QWindow *>(watched) ||
            !static_cast<QWindow *>(watched)->isExposed())
            return false;
        m_saying = true;
        if (qEnvironmentVariableIntValue("TESSARYN_BENCH_DRAWN") != 1)
            say();
        // A window draws itself as it handles its exposure; this comes after that.
        QMetaObject::invokeMethod(this, &FirstExposeWatcher::say, Qt::QueuedConnection);
        return false;
    }

private:
    void say()
    {
        std::puts("shown");
        std::fflush(stdout);
        if (m_then)
            m_then();
        std::_Exit(0);
    }

    std::function<void()> m_then;
    bool m_saying = false;
};
