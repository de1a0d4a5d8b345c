/*
 * Holds one replaceable time source behind a mutex; Now calls it, or reads the system clock when
 * none is set, and Today takes Now's date.
 */
#include "components/KitClock.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::function<QDateTime()> g_source;

} // namespace

namespace KitClock {

QDateTime Now()
{
    std::function<QDateTime()> source;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Copied under the lock but called after it is released, so a source that itself calls Now
        // or Set cannot deadlock on this mutex.
        source = g_source;
    }
    return source ? source() : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

void Set(std::function<QDateTime()> source)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_source = std::move(source);
}

} // namespace KitClock
