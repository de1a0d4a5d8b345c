#pragma once

#include "platform/services/IniDocument.h"

// The settings a first start writes: the shipped simulator, sound, help, error, instrument and
// report files, and the user's data folder for what the program writes itself.
IniDocument FirstStartSettings(const QString &resourceDir, const QString &dataDir);

// The shipped folders whose files are copied to the data folder, the folder of the data folder
// each goes to, and which of its files.
struct ShippedCopy
{
    const char *from;
    const char *to;
    const char *pattern;
};

inline constexpr ShippedCopy ShippedCopies[] = {
    {"reports", "templates", "PatientLong*.rpx"},
    {"instrument/config", "instrument/config", "*.cfg"},
};

// Copies the shipped files the program may write into the user's data folder, each one that is
// missing there: the report templates with their factory copies and the instrument's
// configuration file. Every start calls it, so what a start killed half way through the copy
// left undone is done by the next. A file that is there is kept as it is, each copy is written
// whole or not at all, and the shipped files are only read. False, with what could not be
// copied, when one copy failed.
bool CopyMissingShippedFiles(const QString &resourceDir, const QString &dataDir, QString *problem);
