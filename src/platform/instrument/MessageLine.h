#pragma once

#include <QDateTime>
#include <QString>

// Writes one instrument message: a keyword, its positional values, then NAME=value fields in
// the forms the parser reads (resources/simulator/FORMAT.md). Empty values are left out; a text
// loses the double quotes the format cannot carry (they become ') and its line breaks, and is
// quoted when it holds blanks.
class MessageLine
{
public:
    explicit MessageLine(const QString &sKeyword) : m_line(sKeyword) {}

    MessageLine &Arg(const QString &sValue);
    MessageLine &Arg(qint64 nValue) { return Arg(QString::number(nValue)); }
    MessageLine &Field(const QString &sName, const QString &sValue);
    MessageLine &Text(const QString &sName, const QString &sText);
    MessageLine &Int(const QString &sName, qint64 nValue);
    MessageLine &Number(const QString &sName, double dValue);
    MessageLine &Date(const QString &sName, const QDateTime &time);
    // A day without its time.
    MessageLine &Date(const QString &sName, const QDate &date);

    const QString &Line() const { return m_line; }

    static QString NumberText(double dValue);

private:
    QString m_line;
};
