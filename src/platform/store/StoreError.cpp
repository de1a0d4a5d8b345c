/*
 * Logs each store error as a warning, then throws it as a ComError whose source is Source().
 */
#include "platform/store/StoreError.h"

#include "platform/store/StoreLog.h"

namespace StoreError {

QString Source()
{
    return QStringLiteral("TessarynStore");
}

void Raise(qint32 number, const QString &description)
{
    qCWarning(lcStore).noquote() << description;
    throw ComError(number, Source(), description);
}

} // namespace StoreError
