#pragma once

#include <QString>
#include <memory>

// Plays the sound files of one folder: the alarm sounds of the level-2 error screen.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the named file of the player's folder once and returns at once. A file
    // that cannot be played (missing, not a plain file name, no audio output) plays nothing.
    virtual void PlaySound(const QString &fileName) = 0;
};

class SoundPlayerFactory
{
public:
    virtual ~SoundPlayerFactory() = default;
    // A player for the sound files in `folder`; a missing folder gives a player that plays
    // nothing.
    virtual std::shared_ptr<SoundPlayer> GetPlayer(const QString &folder) = 0;
};
