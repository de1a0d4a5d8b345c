#pragma once

#include <QString>

// The name the operator types for a worklist file, checked so that the file can only land in the
// folder chosen in the lists.
class WorklistFileName
{
public:
    enum class Status {
        // Nothing but blanks: the action ends without a message.
        Blank,
        // Not usable as a name in the chosen folder: show text RefusedText, write nothing.
        Refused,
        Accepted,
    };

    // "The file name cannot be used ..."
    static constexpr qint32 RefusedText = 2471;

    // Takes the typed text with blanks around it removed; ".txt" is appended unless it already
    // ends in ".txt" in any letter case. Refused: a folder separator ("/" or "\"), "..", a
    // character that removable media cannot hold in a name (: * ? " < > | and control
    // characters), nothing in front of ".txt", or a name longer than a file system allows.
    explicit WorklistFileName(const QString &typed);

    Status status() const { return m_status; }
    // The file name with its extension; empty unless Accepted.
    const QString &fileName() const { return m_fileName; }
    // The full path of the file in the folder; empty unless Accepted.
    QString pathIn(const QString &folder) const;

private:
    Status m_status = Status::Blank;
    QString m_fileName;
};
