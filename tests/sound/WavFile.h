#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

// What the tests need to know of a WAV file, read from its bytes without Qt Multimedia, so a
// malformed header is caught even where the decoder would be lenient.
struct WavFile
{
    quint16 format = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    QVector<qint16> samples;

    double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0.0; }
};

// Reads a RIFF/WAVE file of 16-bit samples; nothing when the chunk structure is broken (sizes
// that do not add up, no "fmt " or "data" chunk). `error` says why.
std::optional<WavFile> ReadWavFile(const QByteArray &bytes, QString *error);
