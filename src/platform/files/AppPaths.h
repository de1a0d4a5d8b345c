#pragma once

#include <QString>

// Where the program finds its folders. Each can be moved by an environment variable, which the
// tests use to keep away from the user's own files.
namespace AppPaths {
// $TESSARYN_SETTINGS_DIR, else the user's config folder + "/TESSARYN".
QString settingsDir();
// $TESSARYN_DATA_DIR, else the user's data folder + "/TESSARYN".
QString dataDir();
// $TESSARYN_RESOURCES, else the shipped resources folder the build was made with.
QString resourceDir();
} // namespace AppPaths
