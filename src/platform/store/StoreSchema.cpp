#include "platform/store/StoreSchema.h"

#include "platform/store/SqlQuery.h"

// A migration, once released, never changes: it spells its tables and columns out instead of
// using the column constants, which follow the newest schema. A change is a new migration at the
// end of the list.

namespace {

void CreateConfigTable(const Database &database)
{
    SqlQuery(database, QStringLiteral("CREATE TABLE Config ("
                                      " Config_ID INTEGER PRIMARY KEY CHECK (Config_ID = 1),"
                                      " Config_Language INTEGER NOT NULL"
                                      "  CHECK (Config_Language BETWEEN 0 AND 9),"
                                      " Config_SoftwareVersion TEXT NOT NULL)"))
        .exec();
    SqlQuery(database, QStringLiteral("INSERT INTO Config"
                                      " (Config_ID, Config_Language, Config_SoftwareVersion)"
                                      " VALUES (:id, :language, :version)"))
        .bind(QStringLiteral(":id"), 1)
        .bind(QStringLiteral(":language"), 0)
        .bind(QStringLiteral(":version"), QStringLiteral("1.0.0"))
        .exec();
}

const Migration Migrations[] = {
    {1, "configuration record", &CreateConfigTable},
};

} // namespace

std::span<const Migration> StoreSchema()
{
    return Migrations;
}
