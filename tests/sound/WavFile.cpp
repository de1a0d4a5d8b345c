/*
 * Parses a RIFF/WAVE byte array into WavFile without any audio library. After checking the header
 * and the declared RIFF size, the loop walks the chunks by their size fields. It copies the six
 * "fmt " fields and appends each 16-bit "data" sample. Any structural fault returns nothing and
 * sets `*error` through fail, so `error` must not be null. The u16 and u32 helpers read
 * little-endian values without bounds checks, so each caller checks the range first.
 */
#include "WavFile.h"

#include <QtEndian>

namespace {
quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

std::optional<WavFile> fail(QString *error, const QString &why)
{
    *error = why;
    return std::nullopt;
}
} // namespace

std::optional<WavFile> ReadWavFile(const QByteArray &bytes, QString *error)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail(error, QStringLiteral("not a RIFF/WAVE file"));
    // The RIFF size counts everything after its own 8 bytes, so a 1000-byte file must declare 992.
    if (u32(bytes, 4) != quint32(bytes.size() - 8))
        return fail(error, QStringLiteral("RIFF size %1 does not match the file size %2")
                               .arg(u32(bytes, 4))
                               .arg(bytes.size()));
    WavFile wav;
    bool haveFormat = false;
    bool haveData = false;
    for (qsizetype at = 12; at < bytes.size();) {
        if (at + 8 > bytes.size())
            return fail(error, QStringLiteral("truncated chunk header at %1").arg(at));
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = u32(bytes, at + 4);
        const qsizetype body = at + 8;
        // The whole body must fit in the file before any field of it is read.
        if (body + qsizetype(size) > bytes.size())
            return fail(error, QStringLiteral("chunk %1 runs past the end").arg(id));
        // A "fmt " chunk shorter than 16 bytes is skipped like an unknown chunk, so haveFormat
        // stays false for it.
        if (id == "fmt " && size >= 16) {
            wav.format = u16(bytes, body);
            wav.channels = u16(bytes, body + 2);
            wav.sampleRate = u32(bytes, body + 4);
            wav.byteRate = u32(bytes, body + 8);
            wav.blockAlign = u16(bytes, body + 12);
            wav.bitsPerSample = u16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The data chunk must come after "fmt ", because only then is the sample width known.
            if (!haveFormat || wav.bitsPerSample != 16 || size % 2 != 0)
                return fail(error, QStringLiteral("data is not whole 16-bit samples"));
            // Each pair of bytes becomes one signed sample; a second data chunk would append to
            // the first.
            for (qsizetype i = body; i < body + qsizetype(size); i += 2)
                wav.samples.append(qint16(u16(bytes, i)));
            haveData = true;
        }
        // An odd size skips one pad byte: a 3-byte body starting at 20 puts the next header at 24.
        at = body + size + (size % 2); // chunks are padded to an even length
    }
    if (!haveFormat || !haveData)
        return fail(error, QStringLiteral("no \"fmt \" or no \"data\" chunk"));
    return wav;
}
