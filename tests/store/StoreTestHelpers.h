#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class Database;

// The whole content of a file, to prove a refused file was not changed.
QByteArray FileBytes(const QString &path);
void WriteFile(const QString &path, const QByteArray &bytes);

// The first column of the first row of a statement without placeholders.
QString FirstValue(const Database &database, const QString &statement);
qint64 RowCount(const Database &database, const QString &table);
bool TableExists(const Database &database, const QString &table);

// An SQLite connection of the test's own, for files the store did not make.
class RawConnection
{
public:
    explicit RawConnection(const QString &path);
    ~RawConnection();
    QSqlDatabase connection() const;

private:
    QString m_name;
};

// Collects the messages logged while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    const QStringList &messages() const;
};
