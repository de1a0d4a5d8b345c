#pragma once

#include <memory>

class Database;

// The database the program works on. The start-up code sets it once the file is open (the store
// fixture does the same in tests); every record object created with New<...>() takes it then and
// keeps it open for as long as the object lives.
void SetCurrentDatabase(std::shared_ptr<Database> database);
// Raises StoreError::NotOpen when no database is open.
std::shared_ptr<Database> CurrentDatabase();
