#pragma once

#include "components/ComError.h"
#include "components/StoreErrors.h"

// How the store raises the numbers of components/StoreErrors.h.
namespace StoreError {

// The source every store error starts its trail with.
QString Source();

[[noreturn]] void Raise(qint32 number, const QString &description);

} // namespace StoreError
