#pragma once

#include <QDateTime>
#include <QtGlobal>

// The kept events of a time range as they stood when counted: how many, and the IDs of the first
// and the last. Pages read from a span later leave out the events kept since, so that its count
// and its pages stay in step however long the span is in use.
struct SessionEventSpan
{
    QDateTime From;
    QDateTime To;
    qint64 FirstID = 0;
    qint64 LastID = 0;
    qint32 Count = 0;
};
