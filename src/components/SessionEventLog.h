#pragma once

#include "components/SessionEventSpan.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <memory>

class StringTable;

// One event of the session as the event log lists and prints it; the texts are ready to show.
struct SessionEventItem
{
    qint64 lEventNumber = 0;
    QString sDate;
    QString sTime;
    QString sSeverityLevel;
    QString sEventMessage;

    // The row of report 10, its members named as above.
    QVariantMap ToVariant() const
    {
        return {{QStringLiteral("lEventNumber"), lEventNumber},
                {QStringLiteral("sDate"), sDate},
                {QStringLiteral("sTime"), sTime},
                {QStringLiteral("sSeverityLevel"), sSeverityLevel},
                {QStringLiteral("sEventMessage"), sEventMessage}};
    }
};
Q_DECLARE_TYPEINFO(SessionEventItem, Q_RELOCATABLE_TYPE);

// Reads the errors and events the error monitor kept for the session under way.
class SessionEventLog
{
public:
    virtual ~SessionEventLog() = default;
    // The table the severity words are taken from; without one they are English.
    virtual void SetStringTable(std::shared_ptr<StringTable> objStringTable) = 0;
    // When the current session started; an invalid time before any session.
    virtual QDateTime SessionStart() = 0;
    // The events kept now from dtFrom to dtTo, both included; none for an invalid dtFrom.
    virtual SessionEventSpan CountEvents(const QDateTime &dtFrom, const QDateTime &dtTo) = 0;
    // The events of the span at positions lFirst to lFirst + lCount - 1 (from 1), oldest first;
    // fewer at the span's end.
    virtual QList<SessionEventItem> GetEvents(const SessionEventSpan &span, qint32 lFirst,
                                              qint32 lCount) = 0;
};
