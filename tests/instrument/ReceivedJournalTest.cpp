#include "platform/instrument/ReceivedJournal.h"
#include "platform/files/RoomFile.h"
#include "support/AppFixture.h"
#include "support/DiskFaults.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

class ReceivedJournalTest : public AppFixture
{
protected:
    QString path() const { return dataDir() + QStringLiteral("/received.journal"); }

    static QStringList Lines(const ReceivedJournal::Contents &contents)
    {
        QStringList lines;
        for (const ReceivedJournal::Record &record : contents.waiting)
            lines.append(record.line);
        return lines;
    }

    // The records the file holds, without the room after them.
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? RoomFile::Held(file.readAll()) : QByteArray();
    }

    void writeBytes(const QByteArray &content) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
};

// The lines wait in the order they were appended, a settled one no longer waits, and a journal
// read again after a restart continues the numbers it holds; once nothing waits the file is
// emptied, and the numbers go on.
TEST_F(ReceivedJournalTest, LinesWaitInOrderUntilSettledAndTheFileBelongsToItsOwner)
{
    ReceivedJournal journal(path());
    QString problem;
    const std::optional<qint64> first = journal.Append("FINISHED 8001 ENTRY=1", &problem);
    const std::optional<qint64> second = journal.Append("TESTSTATUS 2 TEST=TSH", &problem);
    ASSERT_TRUE(first && second) << problem.toStdString();
    journal.Append("FINISHED 8003 ENTRY=3", &problem);
    journal.Settle(*second);
    EXPECT_EQ(QFileInfo(path()).permissions() & AllPermissions, OwnerFilePermissions);
    EXPECT_TRUE(ReceivedJournal::HoldsWaitingLines(path()));

    ReceivedJournal again(path());
    const ReceivedJournal::Contents read = again.Read();
    EXPECT_EQ(Lines(read), (QStringList{"FINISHED 8001 ENTRY=1", "FINISHED 8003 ENTRY=3"}));
    EXPECT_TRUE(read.unreadable.isEmpty());
    EXPECT_EQ(read.waiting.value(0).number, *first);
    const std::optional<qint64> fourth = again.Append("FINISHED 8004 ENTRY=4", &problem);
    ASSERT_TRUE(fourth);
    EXPECT_GT(*fourth, read.waiting.value(1).number) << "numbers are never given twice";

    for (const ReceivedJournal::Record &record : again.Read().waiting)
        again.Settle(record.number);
    EXPECT_FALSE(ReceivedJournal::HoldsWaitingLines(path()));
    EXPECT_TRUE(bytes().isEmpty());
    EXPECT_GE(QFileInfo(path()).size(), ReceivedJournal::Room) << "its room stays set aside";
    EXPECT_EQ(QFileInfo(path()).permissions() & AllPermissions, OwnerFilePermissions);
    const std::optional<qint64> fifth = again.Append("FINISHED 8005 ENTRY=5", &problem);
    ASSERT_TRUE(fifth);
    EXPECT_GT(*fifth, *fourth) << "a settled record's number is never a new line's";
    EXPECT_EQ(Lines(ReceivedJournal(path()).Read()), QStringList{"FINISHED 8005 ENTRY=5"});
}

// The thread that reads the line appends while the system object settles: settling the last
// line it stored never empties the file of a line written after it, nor of one taken to be
// stored and not yet stored.
TEST_F(ReceivedJournalTest, SettlingNeverDropsALineThatStillWaits)
{
    const std::shared_ptr<ReceivedJournal> journal = ReceivedJournal::Shared(path());
    EXPECT_EQ(ReceivedJournal::Shared(path()), journal) << "one object for the file";
    QString problem;
    const std::optional<qint64> earlier = journal->Append("FINISHED 8001 ENTRY=1", &problem);
    ASSERT_TRUE(earlier) << problem.toStdString();
    EXPECT_EQ(Lines(journal->TakeWaiting()), QStringList{"FINISHED 8001 ENTRY=1"});
    EXPECT_TRUE(journal->TakeWaiting().waiting.isEmpty()) << "taken once";
    const std::optional<qint64> stored = journal->Append("FINISHED 8002 ENTRY=2", &problem);
    const std::optional<qint64> after = journal->Append("FINISHED 8003 ENTRY=3", &problem);
    ASSERT_TRUE(stored && after);

    journal->Settle(*stored);
    EXPECT_EQ(Lines(ReceivedJournal(path()).Read()),
              (QStringList{"FINISHED 8001 ENTRY=1", "FINISHED 8003 ENTRY=3"}));
    journal->Settle(*after);
    EXPECT_EQ(Lines(ReceivedJournal(path()).Read()), QStringList{"FINISHED 8001 ENTRY=1"});

    // Let go of by its taker, it is taken again.
    journal->GiveBack({*earlier});
    EXPECT_EQ(Lines(journal->TakeWaiting()), QStringList{"FINISHED 8001 ENTRY=1"});
    journal->Settle(*earlier);
    EXPECT_TRUE(bytes().isEmpty());
}

// A port hands a run line on with its record: the one taker takes it once; a line taken with the
// waiting lines before it was handed on, or settled meanwhile, is not taken again; a line that
// could not be written says why; any other line was not handed on.
TEST_F(ReceivedJournalTest, ALineHandedOnIsTakenOnceWithItsRecord)
{
    const std::shared_ptr<ReceivedJournal> journal = ReceivedJournal::Shared(path());
    QString problem;
    const qint64 first = journal->Append("FINISHED 8001 ENTRY=1", &problem).value_or(0);
    const qint64 second = journal->Append("FINISHED 8002 ENTRY=2", &problem).value_or(0);
    ASSERT_TRUE(first > 0 && second > 0) << problem.toStdString();
    EXPECT_EQ(Lines(journal->TakeWaiting()),
              (QStringList{"FINISHED 8001 ENTRY=1", "FINISHED 8002 ENTRY=2"}));
    const qint64 third = journal->Append("FINISHED 8003 ENTRY=3", &problem).value_or(0);
    ASSERT_GT(third, 0);
    journal->Settle(second);

    using Handed = ReceivedJournal::Handed;
    const struct
    {
        const char *what;
        QString line;
        std::optional<qint64> record;
        Handed::Kind kind;
    } cases[] = {
        {"taken with the waiting lines", "FINISHED 8001 ENTRY=1", first, Handed::TakenAlready},
        {"settled meanwhile", "FINISHED 8002 ENTRY=2", second, Handed::TakenAlready},
        {"handed on", "FINISHED 8003 ENTRY=3", third, Handed::Kept},
        {"handed on again", "FINISHED 8003 ENTRY=3", third, Handed::TakenAlready},
        {"not written", "FINISHED 8004 ENTRY=4", std::nullopt, Handed::NotKept},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ReceivedJournal::HandingOn handing(journal.get(), c.line, c.record,
                                                 QStringLiteral("disk full"));
        EXPECT_EQ(journal->TakeHandedOn(QStringLiteral("FINISHED 9999 ENTRY=9")).kind,
                  Handed::NotHandedOn);
        const Handed handed = journal->TakeHandedOn(c.line);
        EXPECT_EQ(handed.kind, c.kind);
        if (c.kind == Handed::Kept) {
            EXPECT_EQ(handed.record, third);
        }
        if (c.kind == Handed::NotKept) {
            EXPECT_EQ(handed.problem, "disk full");
        }
    }
    EXPECT_EQ(journal->TakeHandedOn("FINISHED 8003 ENTRY=3").kind, Handed::NotHandedOn)
        << "only while it is handed on";
}

// The waiting lines are given only where nobody holds them: not one still on its way to the disk
// (its writer hands it on, or settles it if the disk refuses it), nor one its taker appended
// for itself, until given back.
TEST_F(ReceivedJournalTest, TakeWaitingLeavesALineItsWriterStillHolds)
{
    const std::shared_ptr<ReceivedJournal> journal = ReceivedJournal::Shared(path());
    QString problem;
    std::optional<QStringList> givenWhileFlushing;
    {
        const DiskFaults faults({{}, {}, [&](const QString &) {
                                     givenWhileFlushing = Lines(journal->TakeWaiting());
                                     return true;
                                 }});
        EXPECT_FALSE(journal->Append("FINISHED 8001 ENTRY=1", &problem));
    }
    ASSERT_TRUE(givenWhileFlushing);
    EXPECT_TRUE(givenWhileFlushing->isEmpty()) << givenWhileFlushing->join(' ').toStdString();
    EXPECT_TRUE(journal->TakeWaiting().waiting.isEmpty()) << "the refused line is settled";

    const std::optional<qint64> own = journal->AppendTaken("FINISHED 8002 ENTRY=2", &problem);
    ASSERT_TRUE(own) << problem.toStdString();
    EXPECT_TRUE(journal->TakeWaiting().waiting.isEmpty());
    journal->GiveBack({*own});
    EXPECT_EQ(Lines(journal->TakeWaiting()), QStringList{"FINISHED 8002 ENTRY=2"});
}

// A stop in the middle of a write leaves the last record without its end, and a record may be
// damaged on the disk: each is left out and its bytes given, the others are read. The bytes stay
// in the file (the next record starts whole after them) until they are kept elsewhere.
TEST_F(ReceivedJournalTest, ATornOrDamagedRecordIsLeftOutAndTheRestIsRead)
{
    {
        ReceivedJournal journal(path());
        QString problem;
        for (const char *line :
             {"FINISHED 8001 ENTRY=1", "FINISHED 8002 ENTRY=2", "FINISHED 8003 ENTRY=3"})
            ASSERT_TRUE(journal.Append(QString::fromLatin1(line), &problem));
    }
    QByteArray content = bytes();
    content.replace("8002", "8092"); // its check no longer fits
    const struct
    {
        const char *name;
        QByteArray tail;
    } torn[] = {{"cut in the line", "W\t4\tFINISHED 80"},
                {"cut in the check", "W\t4\tFINISHED 8004 ENTRY=4\t3fa9"},
                {"without its end", "W\t4\tFINISHED 8004 ENTRY=4\t0123456789abcdef"}};
    for (const auto &t : torn) {
        SCOPED_TRACE(t.name);
        writeBytes(content + t.tail);
        ReceivedJournal journal(path());
        const ReceivedJournal::Contents read = journal.TakeWaiting();
        EXPECT_EQ(Lines(read), (QStringList{"FINISHED 8001 ENTRY=1", "FINISHED 8003 ENTRY=3"}));
        ASSERT_EQ(read.unreadable.size(), 2);
        EXPECT_TRUE(read.unreadable[0].contains("FINISHED 8092 ENTRY=2"));
        EXPECT_EQ(read.unreadable[1], t.tail);
        EXPECT_EQ(bytes(), content + t.tail) << "nothing is cut off before it is kept elsewhere";

        QString problem;
        const std::optional<qint64> fifth = journal.Append("FINISHED 8005 ENTRY=5", &problem);
        ASSERT_TRUE(fifth);
        const ReceivedJournal::Contents again = ReceivedJournal(path()).Read();
        EXPECT_EQ(Lines(again), (QStringList{"FINISHED 8001 ENTRY=1", "FINISHED 8003 ENTRY=3",
                                             "FINISHED 8005 ENTRY=5"}));
        EXPECT_EQ(again.unreadable, read.unreadable);

        for (const ReceivedJournal::Record &record : read.waiting)
            journal.Settle(record.number);
        journal.Settle(*fifth);
        EXPECT_FALSE(bytes().isEmpty()) << "the unreadable bytes are not kept elsewhere yet";
        journal.UnreadableKeptElsewhere();
        EXPECT_TRUE(bytes().isEmpty());
    }
}

struct AppendFailure
{
    const char *name;
    // The bytes each write takes before the disk is full (the record's, then the cut back's).
    QList<std::optional<qsizetype>> writes;
    bool flushFails;
    // The record's part stays in the file, ended by the next record's line end.
    bool partLeft;
};

void PrintTo(const AppendFailure &c, std::ostream *out)
{
    *out << c.name;
}

class FailedAppendTest : public ReceivedJournalTest,
                         public ::testing::WithParamInterface<AppendFailure>
{};

// A record written in part (the disk filled inside it) is cut back, or, where even that fails,
// ended by the next record; a record written and not flushed is never read back as waiting, its
// line being the taker's to keep. Either way the next line takes a number of its own, so that a
// replay (by number) never takes one line for another, and settling one never settles both.
TEST_P(FailedAppendTest, NeitherGivesItsNumberAgainNorRunsIntoTheNextRecord)
{
    const AppendFailure &c = GetParam();
    ReceivedJournal journal(path());
    QString problem;
    const std::optional<qint64> first = journal.Append("FINISHED 8001 ENTRY=1", &problem);
    ASSERT_TRUE(first) << problem.toStdString();
    {
        auto writes = std::make_shared<QList<std::optional<qsizetype>>>(c.writes);
        auto flushFails = std::make_shared<bool>(c.flushFails);
        const DiskFaults faults({[writes](const QString &) {
                                     return writes->isEmpty() ? std::nullopt : writes->takeFirst();
                                 },
                                 {},
                                 [flushFails](const QString &) {
                                     return std::exchange(*flushFails, false);
                                 }});
        EXPECT_FALSE(journal.Append("FINISHED 8002 ENTRY=2", &problem));
        EXPECT_TRUE(problem.contains(path())) << problem.toStdString();
    }
    const std::optional<qint64> third = journal.Append("FINISHED 8003 ENTRY=3", &problem);
    ASSERT_TRUE(third) << problem.toStdString();
    EXPECT_GT(*third, *first + 1) << "the failed record's number is never given again";

    const ReceivedJournal::Contents read = ReceivedJournal(path()).Read();
    EXPECT_EQ(Lines(read), (QStringList{"FINISHED 8001 ENTRY=1", "FINISHED 8003 ENTRY=3"}));
    EXPECT_EQ(read.unreadable.size(), c.partLeft ? 1 : 0);
    QStringList numbers;
    static const QRegularExpression waiting(QStringLiteral("(?:^|\n)W\t(\\d+)\t"));
    for (auto it = waiting.globalMatch(QString::fromUtf8(bytes())); it.hasNext();)
        numbers.append(it.next().captured(1));
    EXPECT_EQ(numbers.size(), QSet<QString>(numbers.cbegin(), numbers.cend()).size())
        << numbers.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Journal, FailedAppendTest,
    ::testing::Values(AppendFailure{"FlushFails", {}, true, false},
                      AppendFailure{"DiskFullInsideTheRecord", {12}, false, false},
                      AppendFailure{"DiskFullAndTheCutBackFails", {12, 0}, false, true}),
    [](const ::testing::TestParamInfo<AppendFailure> &info) { return info.param.name; });

struct HeldCase
{
    const char *name;
    // The file's bytes made of two whole records.
    QByteArray (*file)(const QByteArray &first, const QByteArray &second);
    QStringList waiting;
    qsizetype unreadable;
};

void PrintTo(const HeldCase &c, std::ostream *out)
{
    *out << c.name;
}

class JournalRoomTest : public ReceivedJournalTest, public ::testing::WithParamInterface<HeldCase>
{};

// The room after the records is zeros, and an emptying that a stop cut short leaves records
// cleared (their first byte zero) or wiped in part: none of that is a record, nor damage. A
// record a stop cut short before the room is damage.
TEST_P(JournalRoomTest, IsNeitherARecordNorDamage)
{
    {
        ReceivedJournal journal(path());
        QString problem;
        ASSERT_TRUE(journal.Append("FINISHED 8001 ENTRY=1", &problem));
        ASSERT_TRUE(journal.Append("FINISHED 8002 ENTRY=2", &problem));
    }
    const QByteArray held = bytes();
    const qsizetype split = held.indexOf('\n') + 1;
    writeBytes(GetParam().file(held.left(split), held.mid(split)));

    const ReceivedJournal::Contents read = ReceivedJournal(path()).Read();
    EXPECT_EQ(Lines(read), GetParam().waiting);
    EXPECT_EQ(read.unreadable.size(), GetParam().unreadable);
    ReceivedJournal journal(path());
    QString problem;
    const std::optional<qint64> next = journal.Append("FINISHED 8003 ENTRY=3", &problem);
    ASSERT_TRUE(next) << problem.toStdString();
    EXPECT_EQ(Lines(ReceivedJournal(path()).Read()),
              GetParam().waiting + QStringList{"FINISHED 8003 ENTRY=3"});
}

INSTANTIATE_TEST_SUITE_P(
    Journal, JournalRoomTest,
    ::testing::Values(HeldCase{"ZerosAfterTheRecords",
                               [](const QByteArray &first, const QByteArray &second) {
                                   return first + second + QByteArray(4096, '\0');
                               },
                               {"FINISHED 8001 ENTRY=1", "FINISHED 8002 ENTRY=2"},
                               0},
                      HeldCase{"ARecordCutShortBeforeTheZeros",
                               [](const QByteArray &first, const QByteArray &second) {
                                   return first + second.left(10) + QByteArray(4096, '\0');
                               },
                               {"FINISHED 8001 ENTRY=1"},
                               1},
                      HeldCase{"ClearedInPartByAStop",
                               [](const QByteArray &first, const QByteArray &second) {
                                   return '\0' + first.mid(1) + second + QByteArray(4096, '\0');
                               },
                               {"FINISHED 8002 ENTRY=2"},
                               0},
                      HeldCase{"WipedInPartByAStop",
                               [](const QByteArray &first, const QByteArray &second) {
                                   return QByteArray(20, '\0') + first.mid(20) + '\0' +
                                          second.mid(1) + QByteArray(4096, '\0');
                               },
                               {},
                               0}),
    [](const ::testing::TestParamInfo<HeldCase> &info) { return info.param.name; });

// Once the disk refuses to set the room aside again, the lines spend it; the operator is told
// once, as soon as less than a quarter is left, how many more lines like the latest it holds,
// and again only after the disk has given the room back and it runs low anew.
TEST_F(ReceivedJournalTest, TellsOnceWhenTheRoomRunsLowOnAFullDisk)
{
    constexpr qint64 Room = 4096;
    ReceivedJournal journal(path(), Room);
    QString problem;
    const QString line = QStringLiteral("FINISHED 8001 ENTRY=1 CUP=1 ACC=A0001 RESULTS=1");
    ASSERT_TRUE(journal.Append(line, &problem)) << problem.toStdString();
    {
        const DiskFaults faults({{}, [](const QString &) { return true; }, {}});
        std::optional<qint64> told;
        while (!told && bytes().size() < Room) {
            ASSERT_TRUE(journal.Append(line, &problem)) << problem.toStdString();
            told = journal.RoomRunningLow();
        }
        ASSERT_TRUE(told) << "never told";
        const QByteArray held = bytes();
        const qint64 record = held.size() - held.lastIndexOf('\n', held.size() - 2) - 1;
        const qint64 left = QFileInfo(path()).size() - held.size();
        EXPECT_LT(left, Room / 4);
        EXPECT_GE(left + record, Room / 4) << "told as soon as it ran low";
        EXPECT_EQ(*told, left / record);
        ASSERT_TRUE(journal.Append(line, &problem));
        EXPECT_FALSE(journal.RoomRunningLow()) << "told once";
    }
    ASSERT_TRUE(journal.Append(line, &problem));
    EXPECT_FALSE(journal.RoomRunningLow()) << "the room is set aside again";
    EXPECT_GE(QFileInfo(path()).size() - bytes().size(), Room);
}

// At a start with lines waiting (they filled the room on a full disk, and the disk has been
// freed since), their records become room once they are stored, and the file is emptied: the
// start takes little more beside them, so that what the disk has goes to storing them first. The
// lines that arrive meanwhile still find room past them; once the waiting lines are stored, the
// file they emptied is the room.
TEST_F(ReceivedJournalTest, AStartWithLinesWaitingTakesItsRoomFromWhatTheyFree)
{
    constexpr qint64 Room = 64 * 1024;
    const QString line = QStringLiteral("FINISHED 8001 ENTRY=1 CUP=1 ACC=A0001 LAST=Miller "
                                        "FIRST=Ann T1=TSH S1=20 V1=2.35 KIT1=88 RESULTS=1");
    {
        ReceivedJournal journal(path(), Room);
        QString problem;
        ASSERT_TRUE(journal.Append(line, &problem)) << problem.toStdString();
        const DiskFaults faults({{}, [](const QString &) { return true; }, {}});
        while (bytes().size() < Room * 7 / 8)
            ASSERT_TRUE(journal.Append(line, &problem)) << problem.toStdString();
    }
    ASSERT_EQ(QFileInfo(path()).size(), Room);

    ReceivedJournal journal(path(), Room);
    const ReceivedJournal::Contents waiting = journal.TakeWaiting();
    EXPECT_EQ(QFileInfo(path()).size(), Room) << "no second room beside the lines that wait";
    QString problem;
    for (int n = 0; n < 40; ++n)
        ASSERT_TRUE(journal.Append(line, &problem)) << problem.toStdString();
    EXPECT_GE(QFileInfo(path()).size() - bytes().size(), Room / ReceivedJournal::CatchUpShare / 2)
        << "room past the lines that arrive meanwhile";
    EXPECT_LT(QFileInfo(path()).size(), bytes().size() + Room / 2);

    for (const ReceivedJournal::Record &record : journal.TakeWaiting().waiting + waiting.waiting)
        journal.Settle(record.number);
    EXPECT_TRUE(bytes().isEmpty());
    const qint64 emptied = QFileInfo(path()).size();
    EXPECT_GE(emptied, Room) << "the emptied file is the room";
    for (int n = 0; n < 40; ++n)
        ASSERT_TRUE(journal.Append(line, &problem)) << problem.toStdString();
    EXPECT_EQ(QFileInfo(path()).size(), emptied) << "its room was there already";
}

TEST_F(ReceivedJournalTest, ALineThatCannotBeWrittenIsSaidSo)
{
    ReceivedJournal journal(dataDir() + QStringLiteral("/missing/received.journal"));
    QString problem;
    EXPECT_FALSE(journal.Append("FINISHED 8001 ENTRY=1", &problem));
    EXPECT_TRUE(problem.contains("missing/received.journal")) << problem.toStdString();
}

// A folder in the journal's place is said as such, and nothing is written into it.
TEST_F(ReceivedJournalTest, AFolderInItsPlaceIsSaid)
{
    ASSERT_TRUE(QDir().mkpath(path()));
    ReceivedJournal journal(path());
    EXPECT_EQ(journal.TakeWaiting().problem, path() + " is a folder, not a file");
    QString problem;
    EXPECT_FALSE(journal.Append("FINISHED 8001 ENTRY=1", &problem));
    EXPECT_EQ(problem, path() + " is a folder, not a file");
    EXPECT_TRUE(QDir(path()).isEmpty());
}

} // namespace
