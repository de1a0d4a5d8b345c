// The program itself on a serial instrument (a pseudo-terminal), its data folder on a disk of its
// own of 8 MB (a tmpfs: run as root), filled by another file once the session is up; the
// instrument then sends lines FINISHED 10 ms apart (some 400 bytes each, so that 4,900 of them
// take about the room the journal sets aside), which land in the journal's room; the program is
// killed (SIGKILL, or stopped by the system with SIGTERM), the other file removed, and the
// program started again on the freed disk. Counts what that start stores of what waits, and what
// is still waiting once it has stored all it could. Run by hand, not by the tests:
//
//   serial_freed_disk_rounds [lines, 4900] [kill | term]
//
// What the freed disk cannot hold stays in the journal: that is the figure, and no later start
// is made. Every sample is counted in the database: none may be stored twice, and every line
// sent must be stored or still wait, or be lost where the journal's room was spent (6,500 lines
// spend it): each of those must then be named in the unfiled results for a person.

#include "../BenchBrief.h"
#include "SerialBenchLab.h"
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <csignal>
#include <cstdio>
#include <optional>

using namespace SerialBench;

namespace {

constexpr qint64 DiskBytes = 8 * 1024 * 1024;
constexpr std::chrono::milliseconds Period(10);
// The catch-up has ended once the journal's waiting lines stop going down for this long.
constexpr qint64 StillFor = 15000;
constexpr qint64 Patience = 600000;

// A FINISHED line of some 400 bytes: the TSH line with the replicates of its reading.
QString Longer(const QString &line)
{
    QStringList replicates;
    for (int n = 0; n < 36; ++n)
        replicates.append(QString::number(2800 + n));
    return line.section(QStringLiteral(" RESULTS="), 0, 0) + QStringLiteral(" REP1=") +
           replicates.join(QLatin1Char(',')) + QStringLiteral(" RESULTS=1");
}

qint64 FreeBytes(const Lab &lab)
{
    return QStorageInfo(lab.DataFolder()).bytesAvailable();
}

qint64 SizeOf(const QString &path)
{
    return QFileInfo(path).size();
}

// The lines named as lost in the unfiled results of the data folder.
qint64 NamedLost(const Lab &lab)
{
    QFile file(lab.DataFolder() + QStringLiteral("/unfiled-results.txt"));
    qint64 named = 0;
    if (!file.open(QIODevice::ReadOnly))
        return named;
    for (const QByteArray &record : file.readAll().split('\n'))
        named += record.split('\t').value(1).startsWith("Lost") ? 1 : 0;
    return named;
}

// The program, logged in, on the instrument's line; false, said on the error output, where it
// did not come up.
bool Start(Lab &lab, Instrument &instrument, std::optional<Program> &program)
{
    lab.UseDevice(instrument.ProgramEnd());
    program.emplace(lab);
    if (instrument.Ready() && program->WaitForSession())
        return true;
    std::fprintf(stderr, "the session did not start (is socat installed?)\n");
    return false;
}

struct Counted
{
    qint64 once = 0;
    qint64 twice = 0;
};

// The samples stored once and more than once, read without writing: a connection that wrote the
// log back as it closes would give the disk the room the next start is to find.
Counted StoredSamples(const QString &databasePath)
{
    Counted counted;
    {
        QSqlDatabase connection =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        connection.setDatabaseName(databasePath);
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (connection.open()) {
            QSqlQuery query(QStringLiteral("SELECT SUM(n = 1), SUM(n > 1) FROM (SELECT COUNT(*)"
                                           " AS n FROM Samples GROUP BY Samples_SampleID)"),
                            connection);
            if (query.next()) {
                counted.once = query.value(0).toLongLong();
                counted.twice = query.value(1).toLongLong();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return counted;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : BenchRounds(4900, 200);
    const bool term = argc > 2 && qstrcmp(argv[2], "term") == 0;
    Lab lab;
    if (!lab.PrepareOnSmallDisk(DiskBytes))
        return 1;
    QStringList lines;
    for (const QString &line : lab.AddSamples(count))
        lines.append(Longer(line));
    // As the program finds a laboratory another program closed: its log written back.
    lab.CloseDatabase();
    std::printf("lines of %lld bytes; the database %lld bytes before the run\n",
                static_cast<long long>(lines.first().size()),
                static_cast<long long>(SizeOf(lab.DatabasePath())));
    {
        Instrument instrument;
        std::optional<Program> program;
        if (!Start(lab, instrument, program))
            return 1;
        if (!lab.Disk().Fill()) {
            std::fprintf(stderr, "the disk kept room\n");
            return 1;
        }
        instrument.StartSending(lines, Period);
        instrument.FinishSending();
        QElapsedTimer waited;
        waited.start();
        while (lab.Waiting() < count && waited.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        program->Stop(term ? SIGTERM : SIGKILL);
    }
    const qsizetype waitingBefore = lab.Waiting();
    const qint64 storedBefore = StoredSamples(lab.DatabasePath()).once;
    const qint64 journalBefore = SizeOf(lab.JournalPath());
    lab.Disk().Free();
    std::printf("%d lines sent on the full disk: %lld stored, %lld waiting in the journal (%lld "
                "bytes); %s; %lld bytes free once the other file is removed\n",
                count, static_cast<long long>(storedBefore), static_cast<long long>(waitingBefore),
                static_cast<long long>(journalBefore), term ? "stopped (SIGTERM)" : "killed",
                static_cast<long long>(FreeBytes(lab)));
    std::fflush(stdout);

    Instrument instrument;
    std::optional<Program> program;
    if (!Start(lab, instrument, program))
        return 1;
    QElapsedTimer still;
    still.start();
    QElapsedTimer waited;
    waited.start();
    qsizetype waiting = lab.Waiting();
    while (waiting > 0 && still.elapsed() < StillFor && waited.elapsed() < Patience) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const qsizetype now = lab.Waiting();
        if (now != waiting)
            still.restart();
        waiting = now;
    }
    const qint64 journal = SizeOf(lab.JournalPath());
    const qint64 database = SizeOf(lab.DatabasePath());
    const qint64 log = SizeOf(lab.DatabasePath() + QStringLiteral("-wal"));
    const qint64 free = FreeBytes(lab);
    program->Stop(SIGTERM);
    const Counted stored = StoredSamples(lab.DatabasePath());
    std::printf("the start on the freed disk: %lld of the %lld waiting stored, %lld still waiting "
                "(kept), %lld stored twice; then the journal %lld bytes, the database %lld, its "
                "log %lld, %lld bytes free\n",
                static_cast<long long>(stored.once - storedBefore),
                static_cast<long long>(waitingBefore), static_cast<long long>(waiting),
                static_cast<long long>(stored.twice), static_cast<long long>(journal),
                static_cast<long long>(database), static_cast<long long>(log),
                static_cast<long long>(free));
    const qint64 lost = count - stored.once - waiting;
    const qint64 named = NamedLost(lab);
    std::printf("%lld lines neither stored nor waiting (lost: the journal's room was spent), %lld "
                "named as lost in the unfiled results\n",
                static_cast<long long>(lost), static_cast<long long>(named));
    return stored.twice == 0 && named == lost ? 0 : 1;
}
