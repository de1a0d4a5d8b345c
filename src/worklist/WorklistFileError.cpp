/*
 * Every worklist file error is thrown as a ComError whose source is "WorklistFile".
 */
#include "worklist/WorklistFileError.h"

namespace WorklistFileError {

QString Source()
{
    return QStringLiteral("WorklistFile");
}

void Raise(qint32 number, const QString &description)
{
    throw ComError(number, Source(), description);
}

} // namespace WorklistFileError
