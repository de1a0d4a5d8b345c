#include "SoundPlayerQtFactory.h"

#include "SoundPlayerQt.h"

std::shared_ptr<SoundPlayer> SoundPlayerQtFactory::GetPlayer(const QString &folder)
{
    return std::make_shared<SoundPlayerQt>(folder);
}
