#pragma once

#include "platform/services/IniDocument.h"

// What a first start writes: the shipped simulator, sound, help, error, instrument and report
// files, and the user's data folder for what the program writes itself.
IniDocument FirstStartSettings(const QString &resourceDir, const QString &dataDir);

// The files a first start copies from the shipped folder into the user's data folder, where
// the program may write them: the report templates with their factory copies and the
// instrument's configuration file. A file already there is kept as it is; the shipped files
// are only read. False, with what could not be copied, when one copy failed.
bool CopyFirstStartFiles(const QString &resourceDir, const QString &dataDir, QString *problem);
