#pragma once

#include <QPixmap>
#include <QString>

// A picture for images, buttons and image lists. An empty picture shows nothing.
class StdPicture
{
public:
    StdPicture() = default;
    explicit StdPicture(QPixmap pixmap) : m_pixmap(std::move(pixmap)) {}

    bool IsNull() const { return m_pixmap.isNull(); }
    // Size in twips (0 for an empty picture).
    double Width() const;
    double Height() const;

    const QPixmap &pixmap() const { return m_pixmap; }

private:
    QPixmap m_pixmap;
};

// Reads a picture file (PNG, JPEG, BMP). An empty path gives an empty picture; a missing file
// raises error 53 and a file that is not a picture error 481.
StdPicture LoadPicture(const QString &path = QString());

// A shipped picture from resources/pictures (or an absolute path): an empty picture when the
// file is missing or unreadable, so a missing picture never stops a screen.
StdPicture ResourcePicture(const QString &fileName);
