/*
 * Every player the factory hands out shares one list with the factory. Plays from any folder's
 * player are therefore gathered in order, for the test to read or clear.
 */
#pragma once

#include "components/SoundPlayer.h"

#include <QString>
#include <QStringList>
#include <memory>

// Records what the alarm plays instead of playing it: each play as "<folder>/<file>".
class FakeSoundPlayerFactory : public SoundPlayerFactory
{
public:
    std::shared_ptr<SoundPlayer> GetPlayer(const QString &folder) override
    {
        return std::make_shared<Player>(folder, m_plays);
    }

    const QStringList &plays() const { return *m_plays; }
    void forgetPlays() { m_plays->clear(); }

private:
    class Player : public SoundPlayer
    {
    public:
        Player(QString folder, std::shared_ptr<QStringList> plays)
            : m_folder(std::move(folder)), m_plays(std::move(plays))
        {}
        void PlaySound(const QString &fileName) override
        {
            m_plays->append(m_folder + QLatin1Char('/') + fileName);
        }

    private:
        QString m_folder;
        std::shared_ptr<QStringList> m_plays;
    };

    // The list is shared, so a player the alarm still holds keeps recording into it after
    // forgetPlays clears it.
    std::shared_ptr<QStringList> m_plays = std::make_shared<QStringList>();
};
