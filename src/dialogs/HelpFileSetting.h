#pragma once

#include "components/Registry.h"

#include <QtGlobal>

// The setting that names the help file of a language (by the language index); English for
// every language without a help file of its own.
RegistrySetting HelpFileSetting(qint32 nLanguage);
