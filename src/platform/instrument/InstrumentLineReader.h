#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The bytes that arrive from the instrument, cut into lines (resources/simulator/FORMAT.md, the
// serial line): each ends with LF, CR LF is taken too, empty lines are skipped. A line that is
// not UTF-8 text, or longer than MaxLineBytes, is refused whole with a report that names it;
// nothing of it is read as a message.
class InstrumentLineReader
{
public:
    struct Line
    {
        QString text;
        // Why the line is refused; empty for a line to read.
        QString refusal;
        // The batch (Take's nBatch) of the bytes the line began with.
        quint64 batch = 0;
    };

    // A line longer than this is noise, not a message: it is dropped up to its line end.
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    // The lines the bytes ended, in order; the start of a line not yet ended is kept for the
    // next bytes. sSource names the line in a refusal ("Serial port /dev/ttyS0 ..."). Each line
    // keeps the batch its first bytes came with, so that a reader that counts its drains knows
    // whether a line was begun before one.
    QList<Line> Take(const QByteArray &bytes, const QString &sSource, quint64 nBatch = 0);
    // Forgets a line begun, as when the port closes.
    void Clear();

    // One line's bytes as text; the refusal says which byte is not UTF-8 text, without naming
    // the line.
    static Line Decode(const QByteArray &bytes);

private:
    QByteArray m_partial;
    quint64 m_partialBatch = 0;
    // Over-long: what comes up to the next line end is dropped as well.
    bool m_droppingLine = false;
};
