#pragma once

#include <QDir>
#include <QSet>
#include <QString>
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
    explicit SoundPlayerQt(const QString &folder);
    ~SoundPlayerQt() override;

    void PlaySound(const QString &fileName) override;

private:
    QSoundEffect *effectFor(const QString &fileName);
    bool hasAudioOutput();
    void warnOnce(const QString &cause, const QString &message);

    QDir m_folder;
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
    QSet<QString> m_warned;
};
