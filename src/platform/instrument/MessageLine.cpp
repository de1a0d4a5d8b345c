/*
 * Builds one message line by appending to a single string, so the calls must come in the order the
 * parts appear, with the keyword set first by the constructor. Each call adds a blank and then its
 * piece. Text, Int, Number and both Date forms all end in Field, which leaves out the whole
 * NAME=value pair when the value is empty.
 */
#include "platform/instrument/MessageLine.h"

MessageLine &MessageLine::Arg(const QString &sValue)
{
    m_line += QLatin1Char(' ') + sValue;
    return *this;
}

MessageLine &MessageLine::Field(const QString &sName, const QString &sValue)
{
    // An empty value adds nothing, not even the name: Field("EXP", "") leaves the line as it was.
    if (!sValue.isEmpty())
        m_line += QLatin1Char(' ') + sName + QLatin1Char('=') + sValue;
    return *this;
}

MessageLine &MessageLine::Text(const QString &sName, const QString &sText)
{
    // Example: He said "hi", a line break, then bye; the quotes become ', the break becomes a
    // blank, and the blank makes it quoted as "He said 'hi' bye". A text of blanks alone trims to
    // empty and is left out.
    QString text = sText;
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    for (QChar &character : text) {
        if (character.isSpace())
            character = QLatin1Char(' ');
    }
    text = text.trimmed();
    if (text.contains(QLatin1Char(' ')))
        text = QLatin1Char('"') + text + QLatin1Char('"');
    return Field(sName, text);
}

MessageLine &MessageLine::Int(const QString &sName, qint64 nValue)
{
    return Field(sName, QString::number(nValue));
}

MessageLine &MessageLine::Number(const QString &sName, double dValue)
{
    return Field(sName, NumberText(dValue));
}

MessageLine &MessageLine::Date(const QString &sName, const QDateTime &time)
{
    return Field(sName, time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

MessageLine &MessageLine::Date(const QString &sName, const QDate &date)
{
    return Field(sName, date.toString(Qt::ISODate));
}

QString MessageLine::NumberText(double dValue)
{
    // Twelve significant digits, trailing zeros dropped: 37.25 gives "37.25", 0.00001 gives
    // "1e-05".
    return QString::number(dValue, 'g', 12);
}
