#pragma once

#include <QString>
#include <QtGlobal>

// A reagent position in the reagent screen's reading order.
struct WedgeInfo
{
    quint8 Position = 0; // 1..12 on the reagent carousel
    QString Name;        // sort key: test code and part letter, no blank between
};
