#pragma once

#include "components/ComError.h"
#include "components/WorklistImport.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A worklist file's bytes: the warning line, an empty line and the given lines, each ended by
// CR LF.
QByteArray WorklistFileBytes(const QStringList &lines);

// The error a call raises; number 0 when it raises none.
ComError ErrorOf(const std::function<void()> &call);

// An entry of each kind with ordinary values; controls and adjustors take the keys given.
WorklistLines SampleLines(qint32 controlsId = 1, qint32 adjustorsId = 1);
