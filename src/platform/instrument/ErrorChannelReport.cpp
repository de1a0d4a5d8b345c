/*
 * Sends a problem's number, source and shortened addition to the error channel as a map, or to the
 * warning output when there is no channel.
 */
#include "platform/instrument/ErrorChannelReport.h"

#include <QVariantMap>
#include <QtDebug>

#include "components/EventChannel.h"
#include "components/InstrumentLink.h"

void ReportToErrorChannel(const std::shared_ptr<EventChannel> &objChannel, qint32 lNumber,
                          const QString &sSource, const QString &sAddition)
{
    // Cut before either path, so the warning shows the same text.
    const QString addition = sAddition.left(255);
    if (!objChannel) {
        qWarning().noquote() << lNumber << sSource << addition;
        return;
    }
    objChannel->Publish(ErrorChannelReportEvent,
                        QVariantMap{{QStringLiteral("Number"), lNumber},
                                    {QStringLiteral("Source"), sSource},
                                    {QStringLiteral("AdditionalString"), addition}});
}
