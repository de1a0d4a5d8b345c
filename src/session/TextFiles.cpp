#include "session/ErrorReporting.h"
#include "session/ScreenHelpers.h"

#include "components/ComError.h"
#include "platform/controls/VbError.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString ReadWholeFile(const QString &sFilePath)
{
    QFile file(sFilePath);
    if (!QFileInfo(sFilePath).isFile() || !file.open(QIODevice::ReadOnly))
        RaiseVbError(VbError::FileNotFound, sFilePath);
    return QString::fromUtf8(file.readAll());
}

// Lines end with CR LF in files written on the instrument's side and with LF in files written
// here; both are line ends.
QStringList SplitLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QString TrimBlanks(const QString &line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && line.at(last - 1) == QLatin1Char(' '))
        --last;
    return line.mid(first, last - first);
}

// Empty lines and comments (a "'" first after the blanks) carry no data; a line holding a NUL
// is not text.
bool IsDataLine(const QString &line)
{
    return !line.isEmpty() && !TrimBlanks(line).startsWith(QLatin1Char('\'')) &&
           !line.contains(QChar(u'\0'));
}

// Every occurrence of the delimiter splits, empty fields kept; without a delimiter the line is
// one field.
QStringList SplitFields(const QString &line, const QString &sDelimiter)
{
    if (sDelimiter.isEmpty())
        return {line};
    return line.split(sDelimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace

QString ReadTextFile(const QString &sFilePath)
{
    try {
        return ReadWholeFile(sFilePath);
    } catch (const ComError &error) {
        ReportError(error.number(), MainTrail(QStringLiteral("ReadTextFile"), error.source()),
                    QString());
        return {};
    }
}

QVector<QStringList> ImportDelimitedFile(const QString &sFilePath, const QString &sDelimiter)
{
    try {
        QVector<QStringList> records;
        for (const QString &line : SplitLines(ReadTextFile(sFilePath))) {
            if (IsDataLine(line))
                records.append(SplitFields(line, sDelimiter));
        }
        if (records.isEmpty())
            throw ComError(MainError::NoDataLines, QStringLiteral("TESSARYN"),
                           QStringLiteral("The file \"%1\" has no data lines.").arg(sFilePath));
        return records;
    } catch (const ComError &error) {
        const QString addition = error.number() == MainError::NoDataLines ? sFilePath : QString();
        ReportError(error.number(),
                    MainTrail(QStringLiteral("ImportDelimitedFile"), error.source()), addition);
        return {};
    }
}
