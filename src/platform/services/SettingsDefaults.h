#pragma once

#include "platform/services/IniDocument.h"

// What a first start writes: the shipped simulator, sound, help, error, instrument and report
// files, and the user's data folder for what the program writes itself.
IniDocument FirstStartSettings(const QString &resourceDir, const QString &dataDir);
