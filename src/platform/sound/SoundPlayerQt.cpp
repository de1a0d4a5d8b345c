/*
 * Plays sound files from one folder, making one QSoundEffect per file name on first play and
 * reusing it after that. PlaySound asks effectFor for an effect. effectFor refuses a name that
 * carries a path, a missing folder or a missing file, and gives nothing while no audio output is
 * present. Each refusal goes through warnOnce under a cause key, so repeated plays of the same bad
 * name log only once.
 */
#include "platform/sound/SoundPlayerQt.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {
Q_LOGGING_CATEGORY(lcSound, "tessaryn.sound")

// The names come from the user's settings: only a plain file name may be played, so a setting
// cannot reach outside the sound folder.
bool isPlainFileName(const QString &fileName)
{
    // QFileInfo strips any directory part, so "sub/alarm.wav" yields "alarm.wav", which differs
    // from the input and is refused; "." and ".." are refused by name.
    return !fileName.isEmpty() && fileName != QLatin1String(".") &&
           fileName != QLatin1String("..") && QFileInfo(fileName).fileName() == fileName;
}
} // namespace

SoundPlayerQt::SoundPlayerQt(const QString &folder, AudioOutputProbe hasOutput)
    : m_folder(folder), m_hasOutput(std::move(hasOutput))
{}

bool SoundPlayerQt::AnyAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

SoundPlayerQt::~SoundPlayerQt() = default;

void SoundPlayerQt::PlaySound(const QString &fileName)
{
    if (QSoundEffect *effect = effectFor(fileName))
        effect->play();
}

QSoundEffect *SoundPlayerQt::effectFor(const QString &fileName)
{
    const auto known = m_effects.find(fileName);
    if (known != m_effects.end())
        return hasAudioOutput() ? known->second.get() : nullptr;

    if (!isPlainFileName(fileName)) {
        warnOnce(QStringLiteral("name:") + fileName,
                 QStringLiteral("Sound \"%1\" is not a file name; not played").arg(fileName));
        return nullptr;
    }
    if (!m_folder.exists()) {
        warnOnce(QStringLiteral("folder"),
                 QStringLiteral("Sound folder %1 does not exist; no sounds are played")
                     .arg(m_folder.path()));
        return nullptr;
    }
    const QString path = m_folder.filePath(fileName);
    if (!QFileInfo(path).isFile()) {
        warnOnce(QStringLiteral("file:") + fileName,
                 QStringLiteral("Sound file %1 does not exist; not played").arg(path));
        return nullptr;
    }
    // This check comes after the file checks and before the effect is made, so nothing is cached
    // while there is no output, and a later play tries again.
    if (!hasAudioOutput())
        return nullptr;

    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    return m_effects.emplace(fileName, std::move(effect)).first->second.get();
}

// Checked at every play: an output plugged in later (a headset) is used from then on.
bool SoundPlayerQt::hasAudioOutput()
{
    if (m_hasOutput())
        return true;
    warnOnce(QStringLiteral("output"), QStringLiteral("No audio output; sounds are not played"));
    return false;
}

// The file name is part of the cause, so "file:a.wav" and "file:b.wav" each warn once, and any
// further play of either is quiet.
void SoundPlayerQt::warnOnce(const QString &cause, const QString &message)
{
    if (m_warned.contains(cause))
        return;
    m_warned.insert(cause);
    qCWarning(lcSound).noquote() << message;
}
