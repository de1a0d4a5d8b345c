#include "platform/controls/AfterFirstWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace {

// Lives with the application object, so that the worker it started is waited for as that goes.
class FirstWindowWatch final : public QObject
{
public:
    explicit FirstWindowWatch(std::function<std::future<void>()> start)
        : QObject(QCoreApplication::instance()), m_start(std::move(start))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // A window draws itself as it handles its exposure; the work comes after that.
            QMetaObject::invokeMethod(
                this, [this] { m_started = m_start(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<std::future<void>()> m_start;
    std::future<void> m_started;
};

} // namespace

void AfterFirstWindow(std::function<std::future<void>()> start)
{
    new FirstWindowWatch(std::move(start));
}
