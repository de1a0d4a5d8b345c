#pragma once

#include "platform/store/SchemaShape.h"

#include <QString>
#include <QStringList>
#include <functional>

// A read-only look at a database file before anything may write to it, so that a file the
// program must not touch (not a database, damaged, newer) is never changed.
class DatabaseFile
{
public:
    // Marks the file as ours in the SQLite header, so another program's SQLite file is not taken
    // for an old schema and migrated.
    static constexpr qint32 ApplicationId = 0x54535259;

    enum class State {
        New,        // no file
        Ours,       // an intact database of this program, at version()
        NotSqlite,  // some other kind of file
        Foreign,    // an SQLite database of another program
        Damaged,    // empty, failing the integrity check, or a database of ours that lacks parts
                    // or holds one defined otherwise
        Unreadable, // the file cannot be read
        Held,       // another connection kept it from being read for longer than the read waits:
                    // nothing is known of it yet
    };

    // How a database of ours at `version`, holding the parts `found`, departs from the schema the
    // program gives that version; nothing for a version the program does not know.
    using SchemaCheck =
        std::function<SchemaShape::Departures(qint32 version, const SchemaShape &found)>;

    // How much of a database is read: every page, or only what tells its kind and schema (the
    // header and the definitions), which does not grow with the rows it holds.
    enum class Pages { Checked, Unread };

    // A database of ours is refused as damaged when `check` finds parts missing or defined
    // otherwise.
    static DatabaseFile inspect(const QString &path, const SchemaCheck &check = {},
                                Pages pages = Pages::Checked);

    // The read of every page of a file this process already holds open through SQLite, whose
    // kind and schema were judged as it was opened: it goes through SQLite alone, since closing
    // any other handle of the file would drop every lock the process holds on it, and with them
    // what keeps other programs from writing the log back and removing it under the open
    // connection.
    static DatabaseFile inspectHeld(const QString &path);

    State state() const { return m_state; }
    qint32 version() const { return m_version; }
    // What made the file unusable, from the driver where it said.
    const QString &detail() const { return m_detail; }
    // The header says write-ahead logging: a connection that only reads changes nothing in the
    // file, and leaves its changes in the log until a commit.
    bool writeAheadLogged() const { return m_writeAheadLogged; }

private:
    DatabaseFile(State state, qint32 version = 0, QString detail = {});
    static DatabaseFile inspectSqlite(const QString &path, const SchemaCheck &check, Pages pages);

    State m_state;
    qint32 m_version;
    QString m_detail;
    bool m_writeAheadLogged = false;
};
