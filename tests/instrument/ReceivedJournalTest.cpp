#include "platform/instrument/ReceivedJournal.h"
#include "support/AppFixture.h"
#include "support/FileModes.h"

#include <QFile>
#include <QFileInfo>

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

    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
// emptied.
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
    EXPECT_EQ(read.unreadable, 0);
    EXPECT_EQ(read.waiting.value(0).number, *first);
    const std::optional<qint64> fourth = again.Append("FINISHED 8004 ENTRY=4", &problem);
    ASSERT_TRUE(fourth);
    EXPECT_GT(*fourth, read.waiting.value(1).number) << "numbers are never given twice";

    for (const ReceivedJournal::Record &record : again.Read().waiting)
        again.Settle(record.number);
    EXPECT_FALSE(ReceivedJournal::HoldsWaitingLines(path()));
    again.Clear();
    EXPECT_TRUE(bytes().isEmpty());
    EXPECT_EQ(QFileInfo(path()).permissions() & AllPermissions, OwnerFilePermissions);
    ASSERT_TRUE(again.Append("FINISHED 8005 ENTRY=5", &problem));
    EXPECT_EQ(Lines(ReceivedJournal(path()).Read()), QStringList{"FINISHED 8005 ENTRY=5"});
}

// A stop in the middle of a write leaves the last record without its end: it is left out and cut
// off, so the next record starts whole; a record damaged on the disk is left out and counted,
// the others are read.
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
        const ReceivedJournal::Contents read = journal.Read();
        EXPECT_EQ(Lines(read), (QStringList{"FINISHED 8001 ENTRY=1", "FINISHED 8003 ENTRY=3"}));
        EXPECT_EQ(read.unreadable, 2);
        EXPECT_EQ(bytes(), content) << "the torn record is cut off";

        QString problem;
        ASSERT_TRUE(journal.Append("FINISHED 8005 ENTRY=5", &problem));
        EXPECT_EQ(Lines(ReceivedJournal(path()).Read()),
                  (QStringList{"FINISHED 8001 ENTRY=1", "FINISHED 8003 ENTRY=3",
                               "FINISHED 8005 ENTRY=5"}));
    }
}

TEST_F(ReceivedJournalTest, ALineThatCannotBeWrittenIsSaidSo)
{
    ReceivedJournal journal(dataDir() + QStringLiteral("/missing/received.journal"));
    QString problem;
    EXPECT_FALSE(journal.Append("FINISHED 8001 ENTRY=1", &problem));
    EXPECT_TRUE(problem.contains("missing/received.journal")) << problem.toStdString();
}

} // namespace
