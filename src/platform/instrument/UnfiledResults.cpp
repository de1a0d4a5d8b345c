#include "platform/instrument/UnfiledResults.h"

#include "platform/files/AppPaths.h"
#include "platform/files/AppendOnlyFile.h"

#include <QDateTime>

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
    // The reason is the program's own text; a line break in it would split the record.
    QString why = sWhy;
    why.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QByteArray record = QStringLiteral("%1\t%2\t")
                                  .arg(QDateTime::currentDateTime().toString(Qt::ISODate), why)
                                  .toUtf8() +
                              bytes + '\n';
    return AppendOnlyFile::Append(Path(), record, AppendOnlyFile::Flush::ToDisk, problem);
}

} // namespace UnfiledResults
