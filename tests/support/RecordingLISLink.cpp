/*
 * A refused query throws before anything is recorded, so the queries list and pending stay as they
 * were.
 */
#include "RecordingLISLink.h"

void RecordingLISLink::SendHostQuery(const QString &sAccession)
{
    if (refuse)
        throw ComError(LISLinkError::NotOpen, QStringLiteral("LISLink::SendHostQuery"),
                       QStringLiteral("The LIS link is not open."));
    queries.append(sAccession);
    pending = true;
}

void RecordingLISLink::CancelHostQuery()
{
    ++cancels;
    pending = false;
}
