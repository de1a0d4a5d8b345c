#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

// The clock kits are judged by: whether a kit has expired, whether its adjustment has fallen due.
// The kit registry, the standing of the instrument's reagent packs and the kits screen read this
// one clock, so that they all turn the day at the same moment. It is the system's clock unless a
// test has set another.
namespace KitClock {

QDateTime Now();
QDate Today();

// From now on the clock reads `source`; an empty function gives the system's clock back.
void Set(std::function<QDateTime()> source);

} // namespace KitClock
