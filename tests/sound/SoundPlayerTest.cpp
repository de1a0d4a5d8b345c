#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "components/ComponentRegistry.h"
#include "components/SoundPlayer.h"
#include "platform/services/SoundPlayerRegistration.h"
#include "platform/sound/SoundPlayerQt.h"
#include "support/AppFixture.h"

namespace {

enum class Folder { Shipped, Missing, WithBrokenFile };

struct PlayCase
{
    const char *label;
    Folder folder;
    const char *fileName;
};

// Every case is played the way the alarm screen plays it: again and again on its timer.
const PlayCase kPlayCases[] = {
    {"ShippedFile", Folder::Shipped, "severe.wav"},
    {"MissingFolder", Folder::Missing, "warning.wav"},
    {"MissingFile", Folder::Shipped, "no-such-sound.wav"},
    {"EmptyName", Folder::Shipped, ""},
    {"NameLeavingTheFolder", Folder::Shipped, "../sounds/error.wav"},
    {"AbsolutePath", Folder::Shipped, TESSARYN_RESOURCE_DIR "/sounds/error.wav"},
    {"NotAWavFile", Folder::WithBrokenFile, "broken.wav"},
};

void PrintTo(const PlayCase &playCase, std::ostream *out)
{
    *out << playCase.label;
}

QStringList g_messages;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages.append(message);
}

class SoundPlayerFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterSoundComponents();
        g_messages.clear();
        m_previousHandler = qInstallMessageHandler(captureMessage);
    }

    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        ComponentRegistry::instance().unregisterFactory<SoundPlayerFactory>();
        AppFixture::TearDown();
    }

    QString folderFor(Folder folder)
    {
        switch (folder) {
        case Folder::Shipped:
            return QStringLiteral(TESSARYN_RESOURCE_DIR "/sounds");
        case Folder::Missing:
            return tempPath(QStringLiteral("no-such-folder"));
        case Folder::WithBrokenFile:
            break;
        }
        const QString dir = tempPath(QStringLiteral("broken-sounds"));
        QDir().mkpath(dir);
        QFile file(QDir(dir).filePath(QStringLiteral("broken.wav")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a sound");
        return dir;
    }

    // Handles what a play left posted, so that what it logs on the way is counted too. Without
    // an audio output no sound is loaded: there is nothing to wait for.
    static void handlePosted()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QtMessageHandler m_previousHandler = nullptr;
};

class SoundPlayerTest : public SoundPlayerFixture, public ::testing::WithParamInterface<PlayCase>
{};

// The machine's own audio outputs decide nothing here: the player is told there is none, so
// every case ends in the same place on every machine.
TEST_P(SoundPlayerTest, RepeatedPlayNeverThrowsAndLogsOnce)
{
    SoundPlayerQt player(folderFor(GetParam().folder), [] { return false; });
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_NO_THROW(player.PlaySound(QString::fromUtf8(GetParam().fileName)));
        handlePosted();
    }
    EXPECT_EQ(g_messages.size(), 1) << g_messages.join(QLatin1Char('\n')).toStdString();
}

// An output plugged in after the first play (a headset) is asked for again at every play.
TEST_F(SoundPlayerFixture, TheOutputIsAskedForAtEveryPlay)
{
    qint32 asked = 0;
    SoundPlayerQt player(folderFor(Folder::Shipped), [&asked] {
        ++asked;
        return false;
    });
    for (int tick = 0; tick < 3; ++tick)
        player.PlaySound(QStringLiteral("severe.wav"));
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_TRUE(g_messages.first().contains(QStringLiteral("No audio output")));
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundPlayerTest, ::testing::ValuesIn(kPlayCases),
                         [](const auto &info) { return std::string(info.param.label); });

class SoundPlayerRefusalTest : public SoundPlayerTest
{};

// A sound name from the settings that points outside the sound folder is refused by name, so
// the operator's log says which setting is wrong.
TEST_F(SoundPlayerFixture, NameLeavingTheFolderIsRefusedWithItsName)
{
    const QString name = QStringLiteral("../sounds/error.wav");
    const auto player = New<SoundPlayerFactory>()->GetPlayer(folderFor(Folder::Shipped));
    player->PlaySound(name);
    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_TRUE(g_messages.first().contains(name)) << g_messages.first().toStdString();
}

} // namespace
