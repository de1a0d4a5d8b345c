#pragma once

#include "dialogs/ErrorDisplayRecord.h"

#include <QString>
#include <QtGlobal>

// What the alarm screen makes of a record: the text it shows, the help topic, and whether the
// error ends the program when the alarm is closed.
struct AlarmMessage
{
    // The program error whose alarm ends the program.
    static constexpr qint64 FatalCode = 30046;

    QString Text;
    // 0: the record has no help topic.
    qint32 HelpContext = 0;
    // The notice that there is no help topic is shown.
    bool ShowHelpNotice = false;
    bool Fatal = false;

    // A database error (its message names "(ADOError)") shows its number as it is; a program
    // error (a negative number) shows its code, which is also its help topic; a run-time error
    // (a number of 0 or above) shows `runTimeLabel` and the number and is fatal. A record
    // without a number is shown without one and is never fatal.
    static AlarmMessage For(const ErrorDisplayRecord &record, const QString &runTimeLabel);
};
