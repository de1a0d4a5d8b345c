/*
 * Reads and writes the file of kept REAGENT messages. Read gives an empty list for a missing file.
 * It gives nothing, with the reason in problem, at the first failure: the file cannot be opened,
 * is too large or is not UTF-8, a line does not parse, or a line is not a REAGENT message of a new
 * position from 1 to ReagentUse::Positions. Write makes the folder and hands the whole content to
 * WholeFile::Write.
 */
#include "platform/instrument/KeptReagents.h"

#include "components/ComError.h"
#include "components/WholeFile.h"
#include "platform/instrument/InstrumentMessage.h"
#include "platform/instrument/ReagentUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

namespace {

// Twelve REAGENT messages take a few kilobytes; anything larger is not such a file.
constexpr qint64 MaxFileSize = 64 * 1024;

} // namespace

namespace KeptReagents {

std::optional<QStringList> Read(const QString &sPath, QString *problem)
{
    QFile file(sPath);
    // A file never written is no failure; the instrument then starts with no positions kept.
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return std::nullopt;
    }
    // The size is checked before anything is read, so a huge file is refused without loading it.
    if (file.size() > MaxFileSize) {
        *problem = QStringLiteral("the file is larger than %1 bytes").arg(MaxFileSize);
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(file.readAll());
    if (utf8.hasError()) {
        *problem = QStringLiteral("the file is not UTF-8 text");
        return std::nullopt;
    }
    QStringList lines;
    QSet<qint32> positions;
    // Blank lines are skipped, including the empty piece after the final newline that Write
    // leaves.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        try {
            const InstrumentMessage message = InstrumentMessage::Parse(line.trimmed());
            const qint32 position = message.IntArg(0);
            if (message.Keyword() != QLatin1String("REAGENT") || position < 1 ||
                position > ReagentUse::Positions || positions.contains(position)) {
                *problem = QStringLiteral("\"%1\" keeps no position of its own").arg(line);
                return std::nullopt;
            }
            // positions holds each position seen so far, so a second line for position 3 fails the
            // whole read.
            positions.insert(position);
            // The line is kept as the parsed message gives it back, not as the raw text.
            lines.append(message.Line());
        } catch (const ComError &error) {
            *problem = QStringLiteral("\"%1\": %2").arg(line, error.description());
            return std::nullopt;
        }
    }
    return lines;
}

bool Write(const QString &sPath, const QStringList &lines, QString *problem)
{
    if (!QDir().mkpath(QFileInfo(sPath).absolutePath())) {
        *problem = QStringLiteral("its folder cannot be made");
        return false;
    }
    QByteArray content;
    // Each message is followed by a newline, so Read's split gives the lines back plus one empty
    // tail, which it skips.
    for (const QString &line : lines)
        content += line.toUtf8() + '\n';
    if (const std::optional<WholeFile::Failure> failure = WholeFile::Write(sPath, content)) {
        *problem = failure->reason;
        return false;
    }
    return true;
}

} // namespace KeptReagents
