#pragma once

#include "components/SoundPlayer.h"

// Players over Qt Multimedia, made by the sound module that the first player loads: the start
// of the program loads no audio library.
class SoundPlayerQtFactory final : public SoundPlayerFactory
{
public:
    std::shared_ptr<SoundPlayer> GetPlayer(const QString &folder) override;
};
