/*
 * Converts between the screens' 0x00BBGGRR colour values and QColor. System colours resolve
 * through the application palette, except greyed text, which is fixed to a darker grey.
 */
#include "platform/controls/Colors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

struct SystemColorRole
{
    quint32 index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Links the low byte of each system colour constant in Colors.h to the palette group and role it
// is drawn with; an index not listed falls back to the window colour.
constexpr SystemColorRole SystemColorRoles[] = {
    {0x00, QPalette::Active, QPalette::Button},
    {0x01, QPalette::Active, QPalette::Dark},
    {0x02, QPalette::Active, QPalette::Highlight},
    {0x05, QPalette::Active, QPalette::Base},
    {0x06, QPalette::Active, QPalette::Shadow},
    {0x07, QPalette::Active, QPalette::WindowText},
    {0x08, QPalette::Active, QPalette::Text},
    {0x0D, QPalette::Active, QPalette::Highlight},
    {0x0E, QPalette::Active, QPalette::HighlightedText},
    {0x0F, QPalette::Active, QPalette::Button},
    {0x10, QPalette::Active, QPalette::Dark},
    {0x12, QPalette::Active, QPalette::ButtonText},
    {0x14, QPalette::Active, QPalette::Light},
    {0x17, QPalette::Active, QPalette::ToolTipText},
    {0x18, QPalette::Active, QPalette::ToolTipBase},
};

// Darker than the desktop's disabled text, which is too faint to read on a light ground.
constexpr quint32 GrayTextIndex = 0x11;
constexpr QRgb ReadableGray = 0x666666;

} // namespace

QColor ToQColor(OleColor color)
{
    if (IsSystemColor(color)) {
        // The low byte picks the entry: vbButtonFace, 0x8000000F, gives index 0x0F, the active
        // button colour.
        const quint32 index = color & 0xFFu;
        if (index == GrayTextIndex)
            return QColor(ReadableGray);
        const QPalette palette = QApplication::palette();
        for (const SystemColorRole &entry : SystemColorRoles) {
            if (entry.index == index)
                return palette.color(entry.group, entry.role);
        }
        return palette.color(QPalette::Active, QPalette::Window);
    }
    // Red sits in the low byte, so 0x0000FF gives red 255, green 0 and blue 0.
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

OleColor FromQColor(const QColor &color)
{
    return RGB(color.red(), color.green(), color.blue());
}
