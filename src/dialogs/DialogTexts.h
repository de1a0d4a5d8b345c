#pragma once

#include <QString>
#include <QtGlobal>

// A text of the session's string table, which is created first, in the program's language,
// when no session made it yet (the dialogs are also shown before a session starts).
QString DialogText(qint32 lNumber);
