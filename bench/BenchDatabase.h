#pragma once

#include "platform/store/Database.h"

#include <QString>
#include <cstdio>
#include <memory>

// The database a benchmark runs on, made new at the path; nothing, with the reason on standard
// error, when it cannot be made.
inline std::shared_ptr<Database> OpenBenchDatabase(const QString &path)
{
    OpenResult opened = Database::open(path);
    if (!opened.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.message));
        return nullptr;
    }
    return std::move(opened.database);
}
