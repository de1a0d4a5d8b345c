#include "session/ErrorReporting.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "components/EventLog.h"
#include "platform/controls/HandlerErrors.h"
#include "session/SessionObjects.h"

namespace {
constexpr qsizetype MaxAdditionLength = 255;
}

void ReportError(qint32 lNumber, const QString &sSource, const QString &sAddition)
{
    ErrorRecord record;
    record.Number = lNumber;
    record.Source = sSource;
    record.AdditionalString = sAddition.left(MaxAdditionLength);
    if (!g_objErrorChannel) {
        New<EventLog>()->WriteError(QString::number(record.Number) + QLatin1Char(' ') +
                                    record.Source);
        return;
    }
    g_objErrorChannel->Publish(ErrorReportEvent, record.ToVariant());
}

void ReportEvent(qint32 lNumber, const QString &sSource, const QString &sAddition)
{
    if (g_objErrorChannel) {
        ReportError(lNumber, sSource, sAddition);
        return;
    }
    New<EventLog>()->WriteError(QString::number(lNumber) + QLatin1Char(' ') + sSource +
                                QLatin1Char(' ') + sAddition.left(MaxAdditionLength));
}

void ReportErrorsThatEscapeHandlers()
{
    HandlerErrors::SetSink(
        [](const ComError &error, const QString &screen, const QString &procedure) {
            ReportError(error.number(), ScreenTrail(error.source(), screen, procedure), QString());
        });
}
