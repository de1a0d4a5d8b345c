#include "platform/instrument/ReceivedJournal.h"

#include "platform/files/AppPaths.h"
#include "platform/files/AppendOnlyFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>

namespace {

constexpr char Waiting = 'W';
constexpr char Settled = 'S';
constexpr char Separator = '\t';
constexpr char End = '\n';
// Hexadecimal digits of the digest a record keeps: enough to tell a damaged record.
constexpr qsizetype CheckLength = 16;

QByteArray Check(const QByteArray &body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().left(CheckLength);
}

QByteArray WholeRecord(const QByteArray &body)
{
    return body + Separator + Check(body) + End;
}

QByteArray Body(char kind, qint64 number)
{
    return QByteArray(1, kind) + Separator + QByteArray::number(number);
}

} // namespace

ReceivedJournal::ReceivedJournal(QString path) : m_path(std::move(path)) {}

QString ReceivedJournal::InDataFolder()
{
    return AppPaths::dataDir() + QStringLiteral("/received.journal");
}

ReceivedJournal::Parsed ReceivedJournal::Parse(const QByteArray &bytes)
{
    Parsed parsed;
    QMap<qint64, QString> waiting;
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf(End); end >= 0; end = bytes.indexOf(End, start)) {
        const QByteArray record = bytes.mid(start, end - start);
        start = end + 1;
        parsed.wholeLength = start;
        const qsizetype checkAt = record.lastIndexOf(Separator);
        const QByteArray body = record.left(checkAt);
        const QList<QByteArray> fields = body.split(Separator);
        bool numbered = false;
        const qint64 number = fields.value(1).toLongLong(&numbered);
        const bool whole = checkAt > 0 && numbered && record.mid(checkAt + 1) == Check(body);
        if (whole && fields.size() == 3 && fields[0] == QByteArray(1, Waiting)) {
            waiting.insert(number, QString::fromUtf8(fields[2]));
        } else if (whole && fields.size() == 2 && fields[0] == QByteArray(1, Settled)) {
            waiting.remove(number);
        } else {
            ++parsed.contents.unreadable;
            continue;
        }
        parsed.lastNumber = qMax(parsed.lastNumber, number);
    }
    if (start < bytes.size())
        ++parsed.contents.unreadable;
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it)
        parsed.contents.waiting.append({it.key(), it.value()});
    return parsed;
}

ReceivedJournal::Contents ReceivedJournal::Read()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        m_lastNumber = 0;
        return {};
    }
    const Parsed parsed = Parse(file.readAll());
    if (parsed.wholeLength < file.size())
        file.resize(parsed.wholeLength);
    m_lastNumber = parsed.lastNumber;
    return parsed.contents;
}

bool ReceivedJournal::HoldsWaitingLines(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && !Parse(file.readAll()).contents.waiting.isEmpty();
}

std::optional<qint64> ReceivedJournal::Append(const QString &line, QString *problem)
{
    if (!m_lastNumber)
        Read();
    const qint64 number = *m_lastNumber + 1;
    const QByteArray body = Body(Waiting, number) + Separator + line.toUtf8();
    if (!AppendOnlyFile::Append(m_path, WholeRecord(body), AppendOnlyFile::Flush::ToDisk, problem))
        return std::nullopt;
    m_lastNumber = number;
    return number;
}

void ReceivedJournal::Settle(qint64 number)
{
    QString problem;
    // Not settled, the line is read again at the next start and found stored.
    AppendOnlyFile::Append(m_path, WholeRecord(Body(Settled, number)),
                           AppendOnlyFile::Flush::ToSystem, &problem);
}

// The file stays, empty: it is written again with the next sample, and a file made anew would
// need its folder flushed to disk each time.
void ReceivedJournal::Clear()
{
    if (QFile::exists(m_path))
        QFile::resize(m_path, 0);
    m_lastNumber = 0;
}
