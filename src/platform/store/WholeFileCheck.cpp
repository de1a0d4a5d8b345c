/*
 * Runs the whole-file read on its own thread, repeating it after each pause while it returns
 * nothing, and publishes the first answer through an atomic that verdict() reads without locking.
 * The refusal text sits under m_guard. The destructor sets m_stopping under that mutex and
 * notifies, so a pause ends at once and the thread is joined. The told callback is queued to the
 * application object's thread.
 */
#include "platform/store/WholeFileCheck.h"

#include <QCoreApplication>
#include <exception>

WholeFileCheck::WholeFileCheck(Read read, std::function<void(const QString &)> told,
                               std::chrono::milliseconds againAfter)
    : m_read(std::move(read)), m_told(std::move(told)), m_againAfter(againAfter)
{}

WholeFileCheck::~WholeFileCheck()
{
    {
        const std::lock_guard<std::mutex> lock(m_guard);
        m_stopping = true;
    }
    m_woken.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void WholeFileCheck::start()
{
    const std::lock_guard<std::mutex> lock(m_guard);
    // A running worker or a stopping check starts no new thread.
    if (!m_worker.joinable() && !m_stopping)
        m_worker = std::thread([this] { run(); });
}

QString WholeFileCheck::refusal() const
{
    const std::lock_guard<std::mutex> lock(m_guard);
    return m_refusal;
}

void WholeFileCheck::run()
{
    std::optional<QString> said;
    for (;;) {
        try {
            said = m_read();
        } catch (const std::exception &error) {
            said = QStringLiteral("The database file could not be checked: %1")
                       .arg(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            said = QStringLiteral("The database file could not be checked.");
        }
        std::unique_lock<std::mutex> lock(m_guard);
        // The wait is true only once m_stopping is set, which ends the loop with no verdict; a
        // timeout repeats the read.
        if (said || m_woken.wait_for(lock, m_againAfter, [this] { return m_stopping; }))
            break;
    }
    if (!said)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_guard);
        m_refusal = *said;
    }
    // Stored after m_refusal, so a caller that sees Refused finds the text already set.
    m_verdict = said->isEmpty() ? Verdict::Passed : Verdict::Refused;
    // Copies are captured so the queued call never reaches back into this object.
    if (m_told && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [told = m_told, refusal = *said] { told(refusal); },
            Qt::QueuedConnection);
}
