#pragma once

#include <QtGlobal>

// One recordset that a data-access wrapper has opened. Record objects attach to it and read and
// assign its values; the wrapper re-reads and writes it by number.
class Recordset
{
public:
    virtual ~Recordset() = default;

    // Reads the rows again; values assigned and not written are lost.
    virtual void requery() = 0;
    // Writes the values assigned since the last read.
    virtual void update() = 0;

    // After close() the record objects still attached to it raise instead of reading.
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }

private:
    bool m_open = true;
};
