#include "platform/instrument/ReceivedJournal.h"

#include "platform/files/AppPaths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>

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

// Why the file cannot be read and written as a journal; empty when it can (or is not there).
QString ProblemOf(const QString &path, QFile &file, QIODevice::OpenMode mode)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("%1 is a folder, not a file").arg(path);
    if (!file.exists() || file.open(mode))
        return QString();
    return QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString());
}

} // namespace

// The room is set once the file is read: how much depends on what waits in it.
ReceivedJournal::ReceivedJournal(QString path, qint64 room)
    : m_path(std::move(path)), m_room(room), m_file(m_path, 0)
{}

QString ReceivedJournal::InDataFolder()
{
    return AppPaths::dataDir() + QStringLiteral("/received.journal");
}

std::shared_ptr<ReceivedJournal> ReceivedJournal::Shared(const QString &path, qint64 room)
{
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<ReceivedJournal>> journals;
    const QMutexLocker lock(&mutex);
    std::shared_ptr<ReceivedJournal> journal = journals.value(path).lock();
    if (!journal) {
        journal = std::make_shared<ReceivedJournal>(path, room);
        journals.insert(path, journal);
    }
    return journal;
}

ReceivedJournal::Parsed ReceivedJournal::Parse(const QByteArray &bytes)
{
    Parsed parsed;
    QMap<qint64, QString> waiting;
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf(End); end >= 0; end = bytes.indexOf(End, start)) {
        const QByteArray record = bytes.mid(start, end - start);
        start = end + 1;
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
            parsed.contents.unreadable.append(record);
        }
        // A damaged record's number, where it still reads as one, is not given again either.
        if (numbered)
            parsed.lastNumber = qMax(parsed.lastNumber, number);
    }
    if (start < bytes.size()) {
        const QByteArray torn = bytes.mid(start);
        parsed.contents.unreadable.append(torn);
        bool numbered = false;
        const qint64 number = torn.split(Separator).value(1).toLongLong(&numbered);
        if (numbered)
            parsed.lastNumber = qMax(parsed.lastNumber, number);
    }
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it)
        parsed.contents.waiting.append({it.key(), it.value()});
    return parsed;
}

ReceivedJournal::Contents ReceivedJournal::Read() const
{
    QFile file(m_path);
    Contents contents;
    contents.problem = ProblemOf(m_path, file, QIODevice::ReadOnly);
    if (contents.problem.isEmpty() && file.isOpen())
        contents = Parse(RoomFile::Held(file.readAll())).contents;
    return contents;
}

bool ReceivedJournal::HoldsWaitingLines(const QString &path)
{
    return !ReceivedJournal(path).Read().waiting.isEmpty();
}

// A file that cannot be read and written is left as it is: a record appended to a file whose
// records were not read would take a number one of them holds.
void ReceivedJournal::Load()
{
    if (std::exchange(m_loaded, true))
        return;
    const std::optional<QByteArray> held = m_file.Open(&m_problem);
    if (!held)
        return;
    const Parsed parsed = Parse(*held);
    m_lastNumber = parsed.lastNumber;
    for (const Record &record : parsed.contents.waiting)
        m_waiting.insert(record.number, record.line);
    m_unreadable = parsed.contents.unreadable;
    m_unreadableKept = m_unreadable.isEmpty();
    m_catchingUp = !m_waiting.isEmpty();
    m_file.SetRoom(m_catchingUp ? qMax(m_room - held->size(), m_room / CatchUpShare) : m_room);
}

// The number and the record's place in the file are taken together under the lock, so that the
// file holds the records in the order of their numbers, and the line is waiting before the lock
// is let go, so that no settling empties the file under it. The flush needs no lock: it only
// waits for the disk, and the line is handed on (and so settled) only once it returns.
std::optional<qint64> ReceivedJournal::Append(const QString &line, QString *problem)
{
    return AppendRecord(line, problem, false);
}

std::optional<qint64> ReceivedJournal::AppendTaken(const QString &line, QString *problem)
{
    return AppendRecord(line, problem, true);
}

std::optional<qint64> ReceivedJournal::AppendRecord(const QString &line, QString *problem,
                                                    bool bTaken)
{
    qint64 number = 0;
    {
        const QMutexLocker lock(&m_mutex);
        Load();
        if (!m_problem.isEmpty()) {
            *problem = m_problem;
            return std::nullopt;
        }
        number = ++m_lastNumber;
        const QByteArray record = WholeRecord(Body(Waiting, number) + Separator + line.toUtf8());
        if (!m_file.Write(record, problem))
            return std::nullopt;
        m_waiting.insert(number, line);
        m_flushing.insert(number);
        if (bTaken)
            m_taken.insert(number);
        m_lastRecordSize = record.size();
    }
    const bool flushed = m_file.Flush(problem);
    {
        const QMutexLocker lock(&m_mutex);
        m_flushing.remove(number);
    }
    if (flushed)
        return number;
    // Its taker keeps the line in memory: a start must not store it a second time.
    Settle(number);
    return std::nullopt;
}

std::optional<qint64> ReceivedJournal::RoomRunningLow()
{
    const QMutexLocker lock(&m_mutex);
    if (!m_file.IsOpen() || !m_file.RoomRefused()) {
        m_roomLowTold = false;
        return std::nullopt;
    }
    if (m_file.RoomLeft() >= m_room / LowShare || std::exchange(m_roomLowTold, true))
        return std::nullopt;
    return m_file.RoomLeft() / m_lastRecordSize;
}

void ReceivedJournal::Settle(qint64 number)
{
    const QMutexLocker lock(&m_mutex);
    Load();
    if (m_waiting.remove(number) == 0)
        return;
    m_taken.remove(number);
    if (m_waiting.isEmpty() && m_unreadableKept) {
        Empty();
        return;
    }
    QString problem;
    // Not settled, the line is read again at the next start and found stored.
    m_file.Write(WholeRecord(Body(Settled, number)), &problem);
}

// The file stays, cleared, with its room: it is written again with the next sample, and a file
// made anew would need its folder flushed to disk each time, and its room set aside again on a
// disk that may be full by then. The numbers go on: a record handed on before and settled
// meanwhile must not be taken for a new one.
void ReceivedJournal::Empty()
{
    QString problem;
    if (!m_file.IsOpen() || !m_file.Clear(&problem))
        return;
    m_unreadable.clear();
    if (std::exchange(m_catchingUp, false))
        m_file.SetRoom(m_room);
}

ReceivedJournal::Contents ReceivedJournal::TakeWaiting()
{
    const QMutexLocker lock(&m_mutex);
    Load();
    Contents contents;
    contents.problem = m_problem;
    for (auto it = m_waiting.cbegin(); it != m_waiting.cend(); ++it) {
        // One still on its way to the disk is not the journal's to give yet: its writer hands
        // it on, or settles it when the disk refuses it.
        if (m_taken.contains(it.key()) || m_flushing.contains(it.key()))
            continue;
        contents.waiting.append({it.key(), it.value()});
        m_taken.insert(it.key());
    }
    if (!std::exchange(m_unreadableGiven, true))
        contents.unreadable = m_unreadable;
    return contents;
}

void ReceivedJournal::GiveBack(const QList<qint64> &numbers)
{
    const QMutexLocker lock(&m_mutex);
    for (const qint64 number : numbers)
        m_taken.remove(number);
}

void ReceivedJournal::UnreadableKeptElsewhere()
{
    const QMutexLocker lock(&m_mutex);
    m_unreadableKept = true;
    if (m_waiting.isEmpty())
        Empty();
}

ReceivedJournal::HandingOn::HandingOn(ReceivedJournal *journal, const QString &line,
                                      std::optional<qint64> record, const QString &problem,
                                      std::optional<qint64> named)
    : m_journal(journal),
      m_previous(std::exchange(journal->m_handingOn, LineHandedOn{line, record, problem, named}))
{}

ReceivedJournal::HandingOn::~HandingOn()
{
    m_journal->m_handingOn = m_previous;
}

ReceivedJournal::Handed ReceivedJournal::TakeHandedOn(const QString &line)
{
    if (!m_handingOn || m_handingOn->text != line)
        return {};
    if (!m_handingOn->record)
        return {Handed::NotKept, 0, m_handingOn->problem, m_handingOn->named};
    const qint64 number = *m_handingOn->record;
    const QMutexLocker lock(&m_mutex);
    // Settled already, or taken with the waiting lines before it was handed on.
    if (!m_waiting.contains(number) || m_taken.contains(number))
        return {Handed::TakenAlready, number, QString(), std::nullopt};
    m_taken.insert(number);
    return {Handed::Kept, number, QString(), std::nullopt};
}
