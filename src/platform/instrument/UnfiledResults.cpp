/*
 * Appends unfiled results to one file in the data folder, one record per line: the time, the
 * reason, then the line itself, joined by tabs. Each write goes through AppendOnlyFile and reaches
 * the disk before returning.
 */
#include "platform/instrument/UnfiledResults.h"

#include "platform/files/AppPaths.h"
#include "platform/files/AppendOnlyFile.h"

#include <QDateTime>

namespace {

// `<time>\t<why>\t`: the reason is the program's own text, and a line break in it would split
// the record.
QByteArray RecordStart(const QString &sWhy)
{
    QString why = sWhy;
    // Tabs are replaced too, since a tab separates the record's fields.
    why.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    return QStringLiteral("%1\t%2\t")
        .arg(QDateTime::currentDateTime().toString(Qt::ISODate), why)
        .toUtf8();
}

} // namespace

namespace UnfiledResults {

QString Path()
{
    return AppPaths::dataDir() + QStringLiteral("/unfiled-results.txt");
}

bool Keep(const QString &sWhy, const QString &sLine, QString *problem)
{
    return KeepBytes(sWhy, sLine.toUtf8(), problem);
}

bool KeepBytes(const QString &sWhy, const QByteArray &bytes, QString *problem)
{
    return AppendOnlyFile::Append(Path(), RecordStart(sWhy) + bytes + '\n',
                                  AppendOnlyFile::Flush::ToDisk, problem);
}

bool KeepLines(const QString &sWhy, const QStringList &lines, QString *problem)
{
    // All lines get one time and reason and are appended in one call, which is how KeepLines keeps
    // all or none.
    const QByteArray start = RecordStart(sWhy);
    QByteArray records;
    for (const QString &line : lines)
        records += start + line.toUtf8() + '\n';
    return AppendOnlyFile::Append(Path(), records, AppendOnlyFile::Flush::ToDisk, problem);
}

} // namespace UnfiledResults
