#pragma once

#include <QDir>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "components/SoundPlayer.h"

class QSoundEffect;

// Plays the WAV files of one folder through Qt Multimedia. Each file keeps its decoded effect,
// so an alarm that repeats every two seconds is read from disk once. Whatever cannot be played
// is logged once per player and cause, then skipped quietly, so a repeating alarm never floods
// the log.
class SoundPlayerQt final : public SoundPlayer
{
public:
    // Tells whether the machine has an audio output now; the default asks Qt Multimedia.
    using AudioOutputProbe = std::function<bool()>;

    explicit SoundPlayerQt(const QString &folder, AudioOutputProbe hasOutput = AnyAudioOutput);
    ~SoundPlayerQt() override;

    void PlaySound(const QString &fileName) override;

    static bool AnyAudioOutput();

private:
    QSoundEffect *effectFor(const QString &fileName);
    bool hasAudioOutput();
    void warnOnce(const QString &cause, const QString &message);

    QDir m_folder;
    AudioOutputProbe m_hasOutput;
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
    QSet<QString> m_warned;
};
