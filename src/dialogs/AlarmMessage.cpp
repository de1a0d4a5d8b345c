/*
 * Classifies an error record by its message and its number to build the alarm text and help
 * options. The database check comes first, so it takes precedence even when the number is
 * negative.
 */
#include "dialogs/AlarmMessage.h"

AlarmMessage AlarmMessage::For(const ErrorDisplayRecord &record, const QString &runTimeLabel)
{
    AlarmMessage alarm;
    const std::optional<qint32> number = record.Number;
    if (record.Message.contains(QLatin1String("(ADOError)"))) {
        alarm.Text = record.Line(number ? QString::number(*number) : QString());
        alarm.ShowHelpNotice = true;
    } else if (!number) {
        alarm.Text = record.Line(QString());
        alarm.ShowHelpNotice = true;
    } else if (*number < 0) {
        // Negative numbers give codes from -262656 up to 2147220991: always a 32-bit topic.
        const qint64 code = *record.ShownCode();
        alarm.Text = record.Line(QString::number(code));
        alarm.HelpContext = static_cast<qint32>(code);
        // In this branch only the program error whose code equals FatalCode is fatal.
        alarm.Fatal = code == FatalCode;
    } else {
        alarm.Text = record.Line(runTimeLabel + QString::number(*number));
        alarm.ShowHelpNotice = true;
        alarm.Fatal = true;
    }
    return alarm;
}
