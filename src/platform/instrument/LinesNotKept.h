#pragma once

#include "platform/instrument/ReceivedJournal.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The lines from the instrument that the journal of received lines could not keep (its room spent
// on a full disk, its file refused), each named: such a line lives in memory only until the store
// has it, and is lost if the program stops before then. It is named here as soon as the journal
// refuses it, on the thread that read it, in room set aside for the list when a session starts,
// so that whatever stops the program (a kill included) every line it lost is named for a person;
// a line the store took after all is struck off. The list is a file beside the journal, of the
// journal's records, each holding a name in place of a line; what it still names at a start was
// lost by an earlier run, and is handed on to be kept for a person (UnfiledResults).
class LinesNotKept
{
public:
    // A name and its record, some 70 bytes with a record's settling: the room names some 3,700
    // lines, twenty minutes of the most the instrument sends, once the journal's own room (an
    // hour of it) is spent.
    static constexpr qint64 Room = 256 * 1024;

    // The list beside the journal at that path.
    explicit LinesNotKept(const QString &journalPath);

    // How a line is named: "sample 5001 (cup 3, accession A100)", "test status of entry 45
    // (TSH)", as far as it reads.
    static QString Name(const QString &line);

    QString Path() const { return m_list->Path(); }
    // Names the line; the name's number, or nothing when the list cannot take it either.
    std::optional<qint64> Add(const QString &line);
    // The line named under that number was stored, or refused for good: it is not lost.
    void Strike(qint64 number);

    struct Left
    {
        // Each name, and the bytes of a record of the list that cannot be read back, as text;
        // none where the list cannot be read.
        QStringList names;
        QList<qint64> numbers;
        bool unreadable = false;
    };
    // The names no line has been struck from and nobody has taken yet: at a start, those an
    // earlier run lost. Reading the list sets its room aside.
    Left Take();
    // What Take gave is kept elsewhere for a person: the list lets it go.
    void KeptElsewhere(const Left &left);
    // It could not be kept elsewhere: the next Take gives it again.
    void GiveBack(const Left &left);

private:
    std::shared_ptr<ReceivedJournal> m_list;
};
