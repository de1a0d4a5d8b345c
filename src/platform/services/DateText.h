#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// Date formats 1 MM/dd/yyyy, 2 dd/MM/yyyy, 3 yyyy/MM/dd; time formats 1 HH:mm:ss (24-hour),
// 2 hh:mm:ss AP (12-hour). Reading takes one- or two-digit fields and a four-digit year; a time
// may leave out its seconds and may be in either time format. Null for a text that does not
// read, a date or time that is not valid, or an unknown format code.
std::optional<QDate> ReadDateText(const QString &text, qint32 format);
std::optional<QString> WriteDateText(QDate date, qint32 format);
std::optional<QTime> ReadTimeText(const QString &text);
std::optional<QString> WriteTimeText(QTime time, qint32 format);
