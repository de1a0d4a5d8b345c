#include "session/ErrorReporting.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "components/EventLog.h"
#include "platform/controls/HandlerErrors.h"
#include "platform/controls/VbError.h"
#include "session/SessionObjects.h"

namespace {

constexpr qsizetype MaxAdditionLength = 255;

// A run-time error (a number above 0) that a screen's handler reports is a slip of that screen's
// own work: a focus move, an index outside a list or a control array. It goes to the level-1 list
// and the event log as the screen's error, and the session goes on. A run-time error of the
// session's own procedures (a failed start, the link, the download), or one that says an object
// of the session is gone, stays a fatal alarm.
bool IsScreenSlip(qint32 lNumber, const QString &sSource)
{
    // The session's own procedures begin their trail as MainTrail makes it.
    const bool bSessionProcedure = sSource.startsWith(QLatin1String(" Main | "));
    return lNumber > 0 && lNumber != VbError::ObjectNotSet && !bSessionProcedure;
}

QString ScreenSlipAddition(qint32 lNumber, const QString &sSource, const QString &sAddition)
{
    QString addition = QStringLiteral("Run-time error %1").arg(lNumber);
    if (!sAddition.isEmpty())
        addition += QStringLiteral(" (%1)").arg(sAddition);
    return addition + QStringLiteral(" at ") + sSource;
}

} // namespace

void ReportError(qint32 lNumber, const QString &sSource, const QString &sAddition)
{
    ErrorRecord record;
    record.Number = lNumber;
    record.Source = sSource;
    record.AdditionalString = sAddition.left(MaxAdditionLength);
    if (g_objErrorChannel && IsScreenSlip(lNumber, sSource)) {
        record.Number = MainError::ScreenRunTimeError;
        record.AdditionalString =
            ScreenSlipAddition(lNumber, sSource, sAddition).left(MaxAdditionLength);
    }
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
