#pragma once

#include <QList>
#include <QString>

// What every page of a report carries besides its content: labelled values (laboratory,
// instrument, date, operator) under the title, and the page number.
struct ReportHeader
{
    struct Field
    {
        QString caption;
        QString value;
    };

    QList<Field> fields;
    // The page number text: %1 the page, %2 the number of pages.
    QString pageOfPages;
};
