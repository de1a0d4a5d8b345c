// The entry of the sound module: the program loads it with the first player it needs (see
// SoundPlayerQtFactory), so that Qt Multimedia and the audio libraries below it are not loaded
// at every start.
#include "platform/sound/SoundPlayerQt.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SoundPlayer *TessarynNewSoundPlayer(const QString &folder)
{
    return new SoundPlayerQt(folder);
}
