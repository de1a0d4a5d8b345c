#pragma once

#include "platform/store/Migration.h"

#include <span>

// The program's schema: every migration, oldest first. Database::open applies the ones a file
// has not had yet, each in its own transaction.
std::span<const Migration> StoreSchema();
