/*
 * Defines the category that StoreLog.h declares, which qCWarning(lcStore) and similar calls write
 * through.
 */
#include "platform/store/StoreLog.h"

Q_LOGGING_CATEGORY(lcStore, "tessaryn.store")
