#include "FileKeptFromReaders.h"

#include <QFile>
#include <sqlite3.h>

namespace {

sqlite3_file *FileOf(sqlite3 *connection)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
        return nullptr;
    return file && file->pMethods ? file : nullptr;
}

} // namespace

FileKeptFromReaders::FileKeptFromReaders(const QString &path)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_connection, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        return;
    sqlite3_file *file = FileOf(m_connection);
    // The file stays shared with the connections that read it already: asking for it alone
    // leaves this one pending, which turns every new reader away.
    m_holding = file && file->pMethods->xLock(file, SQLITE_LOCK_SHARED) == SQLITE_OK &&
                file->pMethods->xLock(file, SQLITE_LOCK_RESERVED) == SQLITE_OK &&
                file->pMethods->xLock(file, SQLITE_LOCK_EXCLUSIVE) == SQLITE_BUSY;
    int lock = SQLITE_LOCK_NONE;
    m_holding = m_holding &&
                file->pMethods->xFileControl(file, SQLITE_FCNTL_LOCKSTATE, &lock) == SQLITE_OK &&
                lock == SQLITE_LOCK_PENDING;
}

FileKeptFromReaders::~FileKeptFromReaders()
{
    if (sqlite3_file *file = m_connection ? FileOf(m_connection) : nullptr)
        file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
    sqlite3_close_v2(m_connection);
}
