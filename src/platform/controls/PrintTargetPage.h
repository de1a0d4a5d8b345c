#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

class QPainter;

// One page of a document as it was printed, kept until the document is ended. Positions are in
// the print device's units, relative to the top-left corner of the printable area.
struct PrintTargetPage
{
    struct Text
    {
        QFont font;
        QPointF baseline;
        QString text;
    };

    struct Picture
    {
        QImage image;
        QRectF target;
        QRectF source; // in image pixels
    };

    struct Line
    {
        QLineF line;
        double width; // device units
        QColor color;
    };

    std::vector<std::variant<Text, Picture, Line>> items;

    void paint(QPainter &painter) const;
};
