/*
 * Keeps a form's pictures as key and file name entries, reads each file only when its picture is
 * first taken, and looks entries up by position from 1 or by key ignoring case.
 */
#include "platform/controls/ImageList.h"

#include "platform/controls/ControlContainer.h"
#include "platform/controls/VbError.h"

ImageList::ImageList(ControlContainer *container, const QString &name, qint16 index)
    : ControlBase(container->ContainerForm(), name, index)
{}

void ImageList::Add(const QString &key, const QString &fileName)
{
    for (const Entry &entry : std::as_const(m_images)) {
        // "Open" clashes with "OPEN", but empty keys never clash, so any number of entries may
        // have none.
        if (!key.isEmpty() && entry.key.compare(key, Qt::CaseInsensitive) == 0)
            RaiseVbError(VbError::KeyNotUnique, key);
    }
    m_images.append({key, fileName, std::nullopt});
}

const StdPicture &ImageList::pictureOf(const Entry &entry) const
{
    // The picture is cached in the mutable entry, so later calls return it without reading the
    // file again.
    if (!entry.picture)
        entry.picture = ResourcePicture(entry.fileName);
    return *entry.picture;
}

StdPicture ImageList::Picture(qint16 position) const
{
    if (position < 1 || position > Count())
        RaiseVbError(VbError::ElementNotFound, Name() + QStringLiteral("(%1)").arg(position));
    return pictureOf(m_images.at(position - 1));
}

std::optional<StdPicture> ImageList::Find(const QString &key) const
{
    for (const Entry &entry : m_images) {
        // An empty key finds nothing, even among entries added without a key.
        if (!key.isEmpty() && entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return pictureOf(entry);
    }
    return std::nullopt;
}

StdPicture ImageList::Picture(const QString &key) const
{
    if (std::optional<StdPicture> picture = Find(key))
        return *picture;
    RaiseVbError(VbError::ElementNotFound, Name() + QStringLiteral("(\"%1\")").arg(key));
}
