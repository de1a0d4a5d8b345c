#pragma once

#include <QList>
#include <QtGlobal>

struct FinishedSample;

// Raises InstrumentRunError::InvalidValue unless there is one stored result key for each
// result of the sample.
void RequireResultKeys(const FinishedSample &sample, const QList<qint32> &resultKeys);
