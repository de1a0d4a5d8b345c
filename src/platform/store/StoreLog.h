#pragma once

#include <QLoggingCategory>

// Every store message goes to this category, so a failing statement can be traced in the log.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
