#pragma once

#include <QPixmap>
#include <QString>
#include <optional>

// Reads a picture file on a worker thread while the program does other work (the start-up
// screen's picture while the database opens), for LoadPicture to take when it is asked for.
void PreloadPicture(const QString &path);

// The picture read ahead for `path`, waited for if it is still being read, and given once;
// nothing when none was read ahead or the file was no picture.
std::optional<QPixmap> TakePreloadedPicture(const QString &path);
