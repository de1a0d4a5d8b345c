#pragma once

#include <QStringList>
#include <QtGlobal>

// The criteria of a Search: a cup (0 any), texts matched by prefix in the order of the kind's
// text criteria (empty: any) and a character code (0 any). The default selects every entry.
struct WorklistFilter
{
    qint32 sampleCupNum = 0;
    QStringList texts;
    qint32 code = 0;
};
