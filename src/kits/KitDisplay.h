#pragma once

#include "components/KitData.h"

#include <QDate>
#include <QString>

class Formatter;

// Everything the kits screen shows of one kit, worked out before a label changes: a value the
// formatter refuses leaves the display of the previous kit whole.
struct KitDisplay
{
    QString testName;
    QString kitLot;
    QString testLot;
    QString reagentLot;
    QString adjustorLot;
    bool expired = false;
    QString expiration; // the date, or the expired text
    bool twoAdjustors = false;
    QString lowCPS;
    QString highCPS;
    qint32 statusText = 0; // text number
    bool statusRed = false;
    QString lastAdjustment;
    QString slope;
    QString intercept;
    QString slopeLimits;
    QString interceptLimit;
    QString parameters[4];
};

struct KitDisplayFormats
{
    qint32 date = 1;
    qint32 number = 1;
};

// A kit's date as the kits screen shows it, in the display date format: its expiry on display
// and in the notice that refuses an expired kit.
QString ShownKitDate(const Formatter &formatter, const QDate &date,
                     const KitDisplayFormats &formats);

// today: the date a kit expiring before it counts as expired; expiredText: what shows then.
KitDisplay ShowKit(const KitInfo &kit, const Formatter &formatter, const KitDisplayFormats &formats,
                   const QDate &today, const QString &expiredText);
