/*
 * Keeps the program's one database in a function-local static: setting replaces it, and reading
 * raises StoreError::NotOpen while none is set.
 */
#include "platform/store/CurrentDatabase.h"

#include "platform/store/Database.h"
#include "platform/store/StoreError.h"

namespace {

std::shared_ptr<Database> &Current()
{
    static std::shared_ptr<Database> current;
    return current;
}

} // namespace

void SetCurrentDatabase(std::shared_ptr<Database> database)
{
    Current() = std::move(database);
}

std::shared_ptr<Database> CurrentDatabase()
{
    if (!Current())
        StoreError::Raise(StoreError::NotOpen, QStringLiteral("The database is not open."));
    return Current();
}
