#pragma once

#include <QString>
#include <QtGlobal>

// The two members of the ratio group that the results list is listing, as their rows showed them:
// the ratio row after them is worked out from these. Empty between groups.
struct ListedRatio
{
    struct Member
    {
        QString text;
        QString units;
        qint16 decimals = 0;
    };
    Member numerator;
    Member denominator;
};
