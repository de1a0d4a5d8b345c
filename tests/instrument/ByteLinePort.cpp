/*
 * Closing marks the test line shut, then calls ForgetReceived, as PrepareForRun does.
 */
#include "ByteLinePort.h"

void ByteLinePort::Close()
{
    m_open = false;
    ForgetReceived();
}
