// What a line's append to the journal of received lines costs, flush to the disk included, beside
// the append the journal made before it kept room set aside (the record appended at the end of a
// file that grows, opened for it and flushed: AppendOnlyFile), in one run, in turns, in the same
// folder, so that both meet the same disk at the same moments. A FINISHED line of some 200 bytes
// each time, as the instrument sends them.
//
//   journal_append_bench [folder, the system's temporary one by default] [appends, 300]

#include "platform/files/AppendOnlyFile.h"
#include "platform/instrument/ReceivedJournal.h"

#include "BenchBrief.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Print(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-46s median %6.2f ms, 95th %6.2f ms, worst %6.2f ms\n", what,
                times[times.size() / 2], times[times.size() * 95 / 100], times.back());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QTemporaryDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) +
                                              QStringLiteral("/journal_append_bench-XXXXXX")
                                        : QString());
    const int appends = argc > 2 ? std::atoi(argv[2]) : BenchRounds(300, 10);
    if (!folder.isValid() || appends <= 0) {
        std::fprintf(stderr, "usage: journal_append_bench [folder] [appends]\n");
        return 2;
    }
    ReceivedJournal journal(folder.filePath(QStringLiteral("received.journal")));
    const QString grown = folder.filePath(QStringLiteral("appended.journal"));
    std::vector<double> withRoom;
    std::vector<double> appended;
    QString problem;
    for (int n = 0; n < appends; ++n) {
        const QString line = QStringLiteral("FINISHED %1 KIND=1 ENTRY=%1 CUP=%2 ACC=A%1 LAST=DOE "
                                            "FIRST=JANE READ=2026-12-14T10:00:00 TSH=2.13;"
                                            "CPS=21875;KIT=88;STATUS=4 FT4=1.21;CPS=9950;KIT=89;"
                                            "STATUS=4")
                                 .arg(10000 + n)
                                 .arg(n % 60 + 1);
        Clock::time_point start = Clock::now();
        const bool kept = journal.Append(line, &problem).has_value();
        withRoom.push_back(MsSince(start));
        const QByteArray record =
            QStringLiteral("W\t%1\t%2\t0123456789abcdef\n").arg(n + 1).arg(line).toUtf8();
        start = Clock::now();
        const bool added =
            AppendOnlyFile::Append(grown, record, AppendOnlyFile::Flush::ToDisk, &problem);
        appended.push_back(MsSince(start));
        if (!kept || !added) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
    }
    std::printf("%d appends of each, in turns\n", appends);
    Print("journal with room set aside (now)", withRoom);
    Print("record appended to a growing file (before)", appended);
    return 0;
}
