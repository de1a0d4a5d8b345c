#pragma once

#include <QtGlobal>

// The locale id a date or time picker is given for a language index (0 English, 1 French ...
// 9 Russian); English for an index outside 0 to 9.
qint32 PickerLocaleOf(qint32 nLanguage);
