#include "platform/controls/FontsAhead.h"

#include "platform/controls/StdFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

std::future<void> ReadFontsAhead()
{
    // The font database serialises its users: whichever thread comes first reads the fonts.
    return std::async(std::launch::async, [family = StdFont().Name()] {
        QFontDatabase::families();
        QFontMetricsF(QFont(family)).height();
    });
}
