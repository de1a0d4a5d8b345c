#pragma once

#include <QtGlobal>

// While it lives, the busy pointer shows over every window (Screen's pointer vbHourglass), so
// that work the operator waits for shows as work; then the pointer is what it was before.
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    qint16 m_before;
};
