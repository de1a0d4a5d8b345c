/*
 * Wraps a QPixmap and reports its size in twips. It offers two loaders: LoadPicture raises VB
 * errors for a missing or unreadable file. ResourcePicture quietly gives an empty picture instead.
 */
#include "platform/controls/StdPicture.h"

#include "platform/controls/PicturePreload.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"

#include <QDir>
#include <QFileInfo>

double StdPicture::Width() const
{
    // An empty pixmap has width 0, so the result is 0 twips.
    return m_pixmap.width() * TwipsPerPixel;
}

double StdPicture::Height() const
{
    return m_pixmap.height() * TwipsPerPixel;
}

StdPicture LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return StdPicture();
    // The file check comes before the preload lookup, so a preloaded path whose file has gone
    // still raises error 53.
    if (!QFileInfo(path).isFile())
        RaiseVbError(VbError::FileNotFound, path);
    if (std::optional<QPixmap> preloaded = TakePreloadedPicture(path))
        return StdPicture(std::move(*preloaded));
    QPixmap pixmap;
    if (!pixmap.load(path))
        RaiseVbError(VbError::InvalidPicture, path);
    return StdPicture(pixmap);
}

StdPicture ResourcePicture(const QString &fileName)
{
    if (fileName.isEmpty())
        return StdPicture();
    // A relative name is joined under the built-in resource folder, e.g. "ok.png" becomes that
    // folder's "/pictures/ok.png".
    const QString path = QDir::isAbsolutePath(fileName)
                             ? fileName
                             : QStringLiteral(TESSARYN_RESOURCE_DIR "/pictures/") + fileName;
    // A failed load leaves the QPixmap null and gives an empty picture; no error is raised.
    return StdPicture(QPixmap(path));
}
