#pragma once

#include "platform/store/Migration.h"

#include <QByteArray>
#include <span>

// The program's schema: every migration, oldest first. Database::open applies the ones a file
// has not had yet, each in its own transaction.
std::span<const Migration> StoreSchema();

// The digest (SchemaShape::digest) of the schema all of StoreSchema() makes of an empty
// database. A database of the newest version with this digest lacks nothing and defines every
// part as the migrations do, so a start need not build the schema in memory to know; any other is
// compared part by part with the schema its version's migrations make. A new migration changes
// it: the store's tests say the new value.
QByteArray StoreSchemaDigest();
