#pragma once

#include "platform/instrument/InstrumentLineReader.h"
#include "platform/instrument/LinesNotKept.h"
#include "platform/instrument/ReceivedJournal.h"

#include <memory>
#include <optional>

// What arrives from the instrument, taken in where it is read: cut into lines
// (InstrumentLineReader), and each line of a run (a finished sample, a test status) written to the
// journal of received lines before it is handed on, so that nothing the instrument sent lives
// only in memory, however long the rest of the program takes to handle it. Used on one thread at
// a time; the journal may be shared with other threads. A line the journal refuses is named in
// the list of lines not kept (LinesNotKept) at once.
class LineIntake
{
public:
    struct Line
    {
        QString text;
        // Why the line is refused; empty for a line to read.
        QString refusal;
        // A line of a run: its record in the journal, or why it could not be written there and
        // its name in the list of lines not kept.
        bool runLine = false;
        std::optional<qint64> record;
        QString notKept;
        std::optional<qint64> named;
        // The batch of the bytes the line began with (InstrumentLineReader).
        quint64 batch = 0;
    };

    explicit LineIntake(std::shared_ptr<ReceivedJournal> journal);

    // The lines the bytes ended, in order, each run line on the disk; the start of a line not
    // yet ended is kept for the next bytes. sSource names the line in a refusal; each line keeps
    // the batch of the bytes it began with.
    QList<Line> Take(const QByteArray &bytes, const QString &sSource, quint64 nBatch = 0);
    // Forgets a line begun, as when the port closes.
    void Clear() { m_reader.Clear(); }

    const std::shared_ptr<ReceivedJournal> &Journal() const { return m_journal; }
    // A finished sample or a test status, free of control characters: what the link hands to the
    // system object to store.
    static bool IsRunLine(const QString &text);

private:
    std::shared_ptr<ReceivedJournal> m_journal;
    LinesNotKept m_notKept;
    InstrumentLineReader m_reader;
};
