#pragma once

#include "rules/KitBarcode.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// A kit being registered: its four codes as they were accepted, and what the test's earlier
// kit lots give it.
struct PendingKit
{
    std::optional<KitBarcode> adjustor;
    std::optional<KitBarcode> codes[3]; // kit codes 1 to 3
    qint32 testId = 0;
    double lowValue = 0;  // what the low adjustor stands for
    double highValue = 0; // 0: the test has no high adjustor
};

// The store's side of registering kit lots. The writes raise on failure and leave committing to
// their caller.
namespace KitRegistration {

// The test's key and its adjustor values (low, high) from its newest kit lot with adjustors;
// nothing for a test the catalogue does not hold or that never had one.
struct TestAdjustors
{
    qint32 testId = 0;
    double lowValue = 0;
    double highValue = 0;
};
std::optional<TestAdjustors> AdjustorsOfTest(const Database &database, const QString &testName);

// The four codes are in, of one kit lot, and the counts fit the curve model.
bool Complete(const PendingKit &kit);

// Kit code 1 is in and the kit's expiry day has passed by today.
bool Expired(const PendingKit &kit, const QDate &today);

// The registered kit lot numbers of the test, in lot order.
QList<qint32> RegisteredLots(const Database &database, qint32 testId);

// Registers the kit (a lot registered before and deleted comes back with the new values) and
// returns its KitLots_ID; the kit must be Complete.
qint32 Write(const Database &database, const PendingKit &kit);

// Takes the test's kit lot off the registered ones; false when it was not registered.
bool Unregister(const Database &database, qint32 testId, qint32 kitLot);

} // namespace KitRegistration
