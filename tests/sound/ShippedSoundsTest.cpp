/*
 * Checks each shipped alarm sound, one test instance per entry of kShippedSounds. SetUp reads the
 * file's bytes and parses them with ReadWavFile. A failed read or parse is fatal there, so the
 * test bodies can rely on m_bytes and m_wav. The tests check the header format and length, the
 * sample levels, and that QSoundEffect loads the file.
 */
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#include "WavFile.h"

namespace {

// Bounds in seconds on the length of the sound, compared with WavFile::seconds.
struct ShippedSound
{
    const char *fileName;
    double minSeconds;
    double maxSeconds;
};

// Each alarm is short enough to repeat every two seconds without overlapping itself.
const ShippedSound kShippedSounds[] = {
    {"warning.wav", 0.4, 0.8},
    {"error.wav", 0.6, 1.0},
    {"severe.wav", 1.0, 1.5},
};

// Lets gtest name a failing case by its file name instead of dumping the struct's bytes.
void PrintTo(const ShippedSound &sound, std::ostream *out)
{
    *out << sound.fileName;
}

QString shippedPath(const char *fileName)
{
    // The directory comes from a compile-time macro joined to "/sounds" by string-literal
    // concatenation.
    return QDir(QStringLiteral(TESSARYN_RESOURCE_DIR "/sounds")).filePath(fileName);
}

class ShippedSoundTest : public ::testing::TestWithParam<ShippedSound>
{
protected:
    void SetUp() override
    {
        QFile file(shippedPath(GetParam().fileName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        m_bytes = file.readAll();
        QString error;
        m_wav = ReadWavFile(m_bytes, &error);
        ASSERT_TRUE(m_wav) << error.toStdString();
    }

    QByteArray m_bytes;
    std::optional<WavFile> m_wav;
};

TEST_P(ShippedSoundTest, IsSmallMonoPcmOfTheRightLength)
{
    EXPECT_LT(m_bytes.size(), 60 * 1024);
    EXPECT_EQ(m_wav->format, 1) << "not PCM";
    EXPECT_EQ(m_wav->channels, 1);
    EXPECT_EQ(m_wav->sampleRate, 22050u);
    EXPECT_EQ(m_wav->bitsPerSample, 16);
    EXPECT_EQ(m_wav->blockAlign, 2);
    // The byte rate must equal the sample rate times the block alignment: 22050 × 2 = 44100.
    EXPECT_EQ(m_wav->byteRate, 22050u * 2);
    // seconds() is the sample count over the rate, so 0.4 s at 22050 Hz means at least 8820
    // samples.
    EXPECT_GE(m_wav->seconds(), GetParam().minSeconds);
    EXPECT_LE(m_wav->seconds(), GetParam().maxSeconds);
}

// Audible without clipping, and silent at both ends so that it starts and stops without a click.
TEST_P(ShippedSoundTest, IsAudibleUnclippedAndClickFree)
{
    const auto &samples = m_wav->samples;
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // The lowest sample is widened to int before it is negated, because negating -32768 as a
    // 16-bit value would overflow.
    const int peak = std::max(-int(*low), int(*high));
    // The peak must be above one fifth of full scale (6553) and must not reach 32767.
    EXPECT_GT(peak, 32767 / 5);
    EXPECT_LT(peak, 32767);
    // 1% of full scale, 327: both end samples must be this quiet.
    const int edge = 32767 / 100;
    EXPECT_LE(std::abs(samples.first()), edge);
    EXPECT_LE(std::abs(samples.last()), edge);
}

TEST_P(ShippedSoundTest, DecodesThroughQtMultimedia)
{
    QSoundEffect effect;
    QEventLoop loop;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        // Any status other than Loading (Ready, Error or Null) ends the wait.
        if (effect.status() != QSoundEffect::Loading)
            loop.quit();
    });
    // A safety net against a hang, not a measurement: decoding takes milliseconds.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(shippedPath(GetParam().fileName)));
    // If setSource has already finished loading, the status signal may have fired before the loop
    // started, so the loop is only entered while loading is still under way.
    if (effect.status() == QSoundEffect::Loading)
        loop.exec();
    EXPECT_EQ(effect.status(), QSoundEffect::Ready);
}

INSTANTIATE_TEST_SUITE_P(Alarms, ShippedSoundTest, ::testing::ValuesIn(kShippedSounds),
                         [](const auto &info) {
                             // Names each instance after its file name up to the first dot, so
                             // "warning.wav" becomes "warning".
                             return QString::fromLatin1(info.param.fileName)
                                 .section(QLatin1Char('.'), 0, 0)
                                 .toStdString();
                         });

} // namespace
