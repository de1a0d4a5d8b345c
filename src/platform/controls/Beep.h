#pragma once

#include <QtGlobal>

// The system's warning sound, as a box gives it for a key it refuses. The beeps given are
// counted, so that what the operator hears can be checked without a sound card.
void Beep();
qint64 BeepsGiven();
