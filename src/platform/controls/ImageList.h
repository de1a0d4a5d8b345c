#pragma once

#include "platform/controls/ControlBase.h"
#include "platform/controls/StdPicture.h"

#include <QList>
#include <optional>

class ControlContainer;

// The pictures of a form's buttons and icons, by position (from 1) and by key.
class ImageList : public ControlBase
{
    Q_OBJECT

public:
    ImageList(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::ImageList; }

    // Adds the picture of a file in resources/pictures (or an absolute path) under `key`; a
    // missing file gives an empty picture, so its button simply shows none. A key used before
    // raises error 35602. The file is read when its picture is first asked for: a form's list
    // may hold pictures it shows only later or never.
    void Add(const QString &key, const QString &fileName);
    qint16 Count() const { return static_cast<qint16>(m_images.size()); }
    // Error 35601 for a position or key the list does not hold.
    StdPicture Picture(qint16 position) const;
    StdPicture Picture(const QString &key) const;
    // The picture of a key, or nothing: for a caller that has no error to raise.
    std::optional<StdPicture> Find(const QString &key) const;

private:
    struct Entry
    {
        QString key;
        QString fileName;
        mutable std::optional<StdPicture> picture;
    };
    const StdPicture &pictureOf(const Entry &entry) const;

    QList<Entry> m_images;
};
