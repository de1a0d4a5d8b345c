/*
 * Looks up a program's description in parsed comma-separated entries and checks a program against
 * the view list, whose raw text is first split into lines here.
 */
#include "service/ServiceLists.h"

#include "components/ServiceErrors.h"

namespace ServiceLists {

std::optional<QString> DescriptionOf(const QVector<QStringList> &entries, const QString &sProgram)
{
    if (entries.isEmpty())
        throw ComError(ServiceError::NoDescription, QStringLiteral("ServiceLists"),
                       QStringLiteral("The description list is empty or could not be read."));
    for (const QStringList &entry : entries) {
        // value(0) gives an empty string for an entry with no fields, so such an entry is compared
        // without indexing out of range.
        if (entry.value(0) != sProgram)
            continue;
        if (entry.size() < 2)
            throw ComError(
                ServiceError::NoDescription, QStringLiteral("ServiceLists"),
                QStringLiteral("The list entry of %1 has no description.").arg(sProgram));
        return entry.at(1);
    }
    return std::nullopt;
}

QStringList ViewLines(const QString &sText)
{
    QStringList lines = sText.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // Only one trailing CR is dropped from each line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

bool IsViewable(const QStringList &viewLines, const QString &sProgram)
{
    // Upper-cased once, outside the loop, and each trimmed line is upper-cased to match.
    const QString program = sProgram.toUpper();
    for (const QString &line : viewLines) {
        if (line.trimmed().toUpper() == program)
            return true;
    }
    return false;
}

} // namespace ServiceLists
