#include "platform/controls/PicturePreload.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <future>

namespace {

// Only the user-interface thread reads and writes the table; the workers only fill their futures.
QHash<QString, std::shared_future<QImage>> &Preloads()
{
    static QHash<QString, std::shared_future<QImage>> preloads;
    return preloads;
}

// The image in the form a pixmap keeps, so the pixmap takes it over without converting it on the
// user-interface thread.
QImage ReadForPixmap(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

void PreloadPicture(const QString &path)
{
    if (!Preloads().contains(path))
        Preloads().insert(path, std::async(std::launch::async, ReadForPixmap, path).share());
}

std::optional<QPixmap> TakePreloadedPicture(const QString &path)
{
    const auto found = Preloads().constFind(path);
    if (found == Preloads().cend())
        return std::nullopt;
    QImage image = found->get();
    Preloads().erase(found);
    if (image.isNull())
        return std::nullopt;
    return QPixmap::fromImage(std::move(image));
}
