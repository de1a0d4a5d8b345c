#include "platform/store/WholeFileCheck.h"

#include <QCoreApplication>

WholeFileCheck::WholeFileCheck(std::function<QString()> check,
                               std::function<void(const QString &)> told)
{
    m_refusal = std::async(std::launch::async, [check = std::move(check), told = std::move(told)] {
                    const QString refusal = check();
                    if (told && QCoreApplication::instance())
                        QMetaObject::invokeMethod(
                            QCoreApplication::instance(), [told, refusal] { told(refusal); },
                            Qt::QueuedConnection);
                    return refusal;
                }).share();
}

WholeFileCheck::~WholeFileCheck()
{
    m_refusal.wait();
}

QString WholeFileCheck::refusal() const
{
    return m_refusal.get();
}
