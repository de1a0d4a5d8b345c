#pragma once

#include <QtGlobal>

class Database;

// One numbered step of a schema. A schema is a list of these with versions 1, 2, 3 ... in order;
// a database file keeps the number of the last step applied to it.
struct Migration
{
    qint32 version;
    const char *description;
    void (*apply)(const Database &database);
};
