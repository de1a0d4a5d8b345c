#pragma once

#include "components/EventChannel.h"

#include <QDateTime>
#include <QList>
#include <QObject>

// Sends results to the LIS without the operator asking: on every new result of the instrument
// (result-data event 2) the results of the kinds the LIS settings send automatically, stored
// since the session began and never sent, are handed to the link, oldest first. Paused, it hands
// over nothing; made active again, it hands over at once what finished meanwhile.
class LISScreenAutoSend final : public QObject, public ISubscriber
{
    Q_OBJECT

public:
    // Reads which kinds go automatically from the LIS settings; the session begins now.
    void Init();
    void Terminate() { m_types.clear(); }
    void SetActive(bool bActive);
    bool Active() const { return m_active; }

    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

signals:
    // The results could not be handed over; they wait for the next new result.
    void ErrorEvent(qint32 lErrNo, const QString &sErrSrc, const QString &sAddlString);

private:
    // Hands the link what waits; false (and ErrorEvent) when that failed.
    bool SendWaiting();

    QList<qint32> m_types;
    QDateTime m_since;
    bool m_active = true;
};
