/*
 * Counts each beep atomically before sounding it, so BeepsGiven can report them.
 */
#include "platform/controls/Beep.h"

#include <QApplication>
#include <atomic>

namespace {

std::atomic<qint64> g_beeps = 0;

} // namespace

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

qint64 BeepsGiven()
{
    return g_beeps;
}
