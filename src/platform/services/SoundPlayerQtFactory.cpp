#include "SoundPlayerQtFactory.h"

#include <QLibrary>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcSoundModule, "tessaryn.sound")

using NewPlayer = SoundPlayer *(*)(const QString &folder);

// Plays nothing: what a player is without the sound module.
class SilentSoundPlayer final : public SoundPlayer
{
public:
    void PlaySound(const QString &) override {}
};

// The sound module, loaded once and kept for the life of the program: its players may live as
// long. Null, with the reason logged once, when it cannot be loaded.
NewPlayer PlayerMaker()
{
    static const NewPlayer maker = [] {
        static QLibrary module(QStringLiteral(TESSARYN_SOUND_MODULE));
        const auto found = reinterpret_cast<NewPlayer>(module.resolve("TessarynNewSoundPlayer"));
        if (!found)
            qCWarning(lcSoundModule).noquote()
                << "No sound can be played: the sound module" << module.fileName()
                << "does not load:" << module.errorString();
        return found;
    }();
    return maker;
}

} // namespace

std::shared_ptr<SoundPlayer> SoundPlayerQtFactory::GetPlayer(const QString &folder)
{
    const NewPlayer maker = PlayerMaker();
    return maker ? std::shared_ptr<SoundPlayer>(maker(folder))
                 : std::make_shared<SilentSoundPlayer>();
}
