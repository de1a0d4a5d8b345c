/*
 * Answers each line the program sends with one reply: READY to READY?, ACK or NAK to MODE, CMD,
 * FILE, DATA and the end-of-file byte, and NAK to anything else. A file transfer lives in
 * m_download from FILE until the end byte. A bad DATA block drops it, and a whole file that is
 * small enough is stored in m_files under its upper-cased name. CMD queues service output built
 * from a stored .HEX or .CFG file, which TakeServiceOutput hands over once.
 */
#include "platform/instrument/SimulatedInstrument.h"

#include <QByteArray>

#include <utility>

#include "platform/instrument/InstrumentMessage.h"

namespace {

const QString Ack = QStringLiteral("ACK");
const QString Nak = QStringLiteral("NAK");
// A file larger than this is taken but not kept as a service program.
constexpr qsizetype MaxKeptProgramBytes = 64 * 1024;
// The files a service program comes in.
const QStringList ProgramExtensions = {QStringLiteral(".HEX"), QStringLiteral(".CFG")};

} // namespace

QString SimulatedInstrument::Answer(const QString &sLine, quint8 nEndOfFile)
{
    const QString keyword = InstrumentMessage::KeywordOf(sLine);
    const QString arguments = sLine.trimmed().mid(keyword.size()).trimmed();
    if (keyword == QLatin1String("READY?"))
        return QStringLiteral("READY");
    if (keyword == QLatin1String("MODE")) {
        bool ok = false;
        // MODE accepts any integer and keeps none of them, so "MODE 7" gets ACK, while "MODE x" or
        // a bare "MODE" gets NAK.
        arguments.toInt(&ok);
        return ok ? Ack : Nak;
    }
    if (keyword == QLatin1String("CMD")) {
        if (arguments.isEmpty())
            return Nak;
        // ACK is returned whatever the command turns out to do; its output waits for
        // TakeServiceOutput.
        StartServiceCommand(arguments);
        return Ack;
    }
    if (keyword == QLatin1String("FILE"))
        return StartFile(arguments);
    if (keyword == QLatin1String("DATA"))
        return TakeData(arguments);
    // The end of a file is a line that holds only the end byte, compared with the untrimmed line,
    // so anything else on that line gets NAK.
    if (sLine == QString(QChar(nEndOfFile)))
        return EndFile();
    return Nak;
}

QString SimulatedInstrument::StartFile(const QString &sArguments)
{
    // The first word of the arguments is the size and the rest is the name.
    const QString sizeText = InstrumentMessage::KeywordOf(sArguments);
    const QString name = sArguments.mid(sizeText.size()).trimmed();
    bool ok = false;
    const qint64 size = sizeText.toLongLong(&ok);
    // Every FILE drops the download under way, even a FILE that is then refused.
    m_download.reset();
    if (!ok || size < 0 || name.isEmpty())
        return Nak;
    m_download = Download{name, size, {}};
    return Ack;
}

QString SimulatedInstrument::TakeData(const QString &sArguments)
{
    if (!m_download)
        return Nak;
    // AbortOnBase64DecodingErrors makes an invalid character refuse the whole block instead of
    // being skipped.
    const QByteArray::FromBase64Result block = QByteArray::fromBase64Encoding(
        sArguments.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A block that would take the file past its announced size ends the download. With 100
    // expected and 90 received, a 16-byte block gets NAK, and so does every later DATA, since
    // m_download is gone.
    if (!block || m_download->received.size() + block.decoded.size() > m_download->expected) {
        m_download.reset();
        return Nak;
    }
    m_download->received += block.decoded;
    return Ack;
}

QString SimulatedInstrument::EndFile()
{
    // Whole means exactly the announced size; with no download under way, the end byte gets NAK.
    const bool whole = m_download && m_download->received.size() == m_download->expected;
    // A whole file over 64 KiB still gets ACK but is not stored, so a later run of it finds no
    // steps; a file of the same name replaces the one before.
    if (whole && m_download->received.size() <= MaxKeptProgramBytes)
        m_files.insert(m_download->name.toUpper(), m_download->received);
    m_download.reset();
    return whole ? Ack : Nak;
}

QStringList SimulatedInstrument::TakeServiceOutput()
{
    return std::exchange(m_serviceOutput, {});
}

// "<program> R" runs the program: started, its steps, done. "<program> V" lists its steps.
// Any other command is taken and does nothing.
void SimulatedInstrument::StartServiceCommand(const QString &sCommand)
{
    // Exactly two words are needed: "PROG" or "PROG R X" queues nothing but still got ACK.
    const QStringList words = sCommand.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2)
        return;
    const QString program = words.first();
    const QString action = words.last().toUpper();
    const QStringList steps = ProgramSteps(program);
    // The action is upper-cased, so "r" and "v" work too; the program name keeps its case in the
    // output, and ProgramSteps upper-cases it for the lookup.
    if (action == QLatin1String("R")) {
        m_serviceOutput.append(QStringLiteral("STARTED ") + program);
        for (const QString &step : steps)
            m_serviceOutput.append(QStringLiteral("MSG ") + program + QStringLiteral(": ") + step);
        if (steps.isEmpty())
            m_serviceOutput.append(QStringLiteral("MSG ") + program +
                                   QStringLiteral(": running the instrument's own copy"));
        m_serviceOutput.append(QStringLiteral("DONE ") + program);
    } else if (action == QLatin1String("V")) {
        if (steps.isEmpty())
            m_serviceOutput.append(QStringLiteral("MSG ") + program +
                                   QStringLiteral(": no steps loaded"));
        // Steps are numbered from 1, as in "MSG PROG step 1: Prime".
        for (qsizetype index = 0; index < steps.size(); ++index)
            m_serviceOutput.append(
                QStringLiteral("MSG %1 step %2: %3").arg(program).arg(index + 1).arg(steps[index]));
    }
}

QStringList SimulatedInstrument::ProgramSteps(const QString &sProgram) const
{
    // .HEX is looked up before .CFG, so when both are stored, the steps of the .HEX file are used.
    for (const QString &extension : ProgramExtensions) {
        const auto found = m_files.constFind(sProgram.toUpper() + extension);
        if (found == m_files.constEnd())
            continue;
        QStringList steps;
        // Lines are trimmed, which also drops a trailing CR; a lone ";" has no text and is
        // skipped.
        for (const QString &line : QString::fromUtf8(*found).split(QLatin1Char('\n'))) {
            const QString text = line.trimmed();
            if (text.startsWith(QLatin1Char(';')) && text.size() > 1)
                steps.append(text.mid(1).trimmed());
        }
        return steps;
    }
    return {};
}
