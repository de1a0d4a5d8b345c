#include "platform/store/WholeFileCheck.h"

#include <QCoreApplication>
#include <exception>

WholeFileCheck::WholeFileCheck(Read read, std::function<void(const QString &)> told,
                               std::chrono::milliseconds againAfter)
{
    m_worker = std::thread([this, read = std::move(read), told = std::move(told), againAfter] {
        run(read, told, againAfter);
    });
}

WholeFileCheck::~WholeFileCheck()
{
    {
        const std::lock_guard<std::mutex> lock(m_guard);
        m_stopping = true;
    }
    m_woken.notify_all();
    m_worker.join();
}

QString WholeFileCheck::refusal() const
{
    const std::lock_guard<std::mutex> lock(m_guard);
    return m_refusal;
}

void WholeFileCheck::run(const Read &read, const std::function<void(const QString &)> &told,
                         std::chrono::milliseconds againAfter)
{
    std::optional<QString> said;
    for (;;) {
        try {
            said = read();
        } catch (const std::exception &error) {
            said = QStringLiteral("The database file could not be checked: %1")
                       .arg(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            said = QStringLiteral("The database file could not be checked.");
        }
        std::unique_lock<std::mutex> lock(m_guard);
        if (said || m_woken.wait_for(lock, againAfter, [this] { return m_stopping; }))
            break;
    }
    if (!said)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_guard);
        m_refusal = *said;
    }
    m_verdict = said->isEmpty() ? Verdict::Passed : Verdict::Refused;
    if (told && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [told, refusal = *said] { told(refusal); },
            Qt::QueuedConnection);
}
