#pragma once

#include "components/EventChannel.h"

#include <QObject>
#include <QTimer>

// Sends results to the LIS without the operator asking. The store marks a result due as it
// stores it, when the LIS settings send its kind automatically; this hands the due results to
// the link, oldest first: on every new result of the instrument and every new status of a sample
// it reported (result-data events 2 and 3), and once a session has started for what earlier
// sessions left due. Paused, it hands over nothing; made active again, it hands over at once
// what finished meanwhile. While another program holds the database the due results stay due
// and are tried again a while later: the hand-over never waits for the lock where the screens
// and the instrument's line are handled.
class LISScreenAutoSend final : public QObject, public ISubscriber
{
    Q_OBJECT

public:
    LISScreenAutoSend();

    // The session begins: what waits goes as soon as the start is done, unless it paused the
    // link.
    void Init();
    void Terminate() { m_running = false; }
    void SetActive(bool bActive);
    bool Active() const { return m_active; }

    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

signals:
    // The results could not be handed over; they wait for the next new result.
    void ErrorEvent(qint32 lErrNo, const QString &sErrSrc, const QString &sAddlString);

private:
    // Hands the link what waits; false (and ErrorEvent) when that failed.
    bool SendWaiting();

    bool m_running = false;
    bool m_active = true;
    QTimer m_retry;
};
