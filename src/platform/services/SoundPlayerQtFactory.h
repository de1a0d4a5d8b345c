#pragma once

#include "components/SoundPlayer.h"

class SoundPlayerQtFactory final : public SoundPlayerFactory
{
public:
    std::shared_ptr<SoundPlayer> GetPlayer(const QString &folder) override;
};
