/*
 * Turns events from the link and error channels into one line each on standard output. Each line
 * is flushed at once, so a parent reading the pipe sees it without delay.
 */
#include "RunnerOutput.h"

#include "components/InstrumentLink.h"

#include <QVariantMap>
#include <cstdio>

void RunnerOutput::Say(const QString &sLine)
{
    std::printf("%s\n", qUtf8Printable(sLine));
    std::fflush(stdout);
}

bool RunnerOutput::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    // The link channel carries the instrument's lines as texts.
    if (vData.typeId() == QMetaType::QString) {
        const QString line = vData.toString();
        // "FINISHED 5012 KIND=1 ..." prints "received 5012"; other text lines print nothing but
        // still count as handled.
        if (line.startsWith(QLatin1String("FINISHED ")))
            Say(QStringLiteral("received ") + line.section(QLatin1Char(' '), 1, 1));
        return true;
    }
    // Events that are not text are read as maps. An error report prints its number and additional
    // string, and any other event prints the SampleID it stored.
    const QVariantMap data = vData.toMap();
    if (lEventID == ErrorChannelReportEvent)
        Say(QStringLiteral("report %1 %2")
                .arg(data.value(QStringLiteral("Number")).toInt())
                .arg(data.value(QStringLiteral("AdditionalString")).toString()));
    else
        Say(QStringLiteral("stored %1").arg(data.value(QStringLiteral("SampleID")).toInt()));
    return true;
}
