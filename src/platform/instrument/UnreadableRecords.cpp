#include "platform/instrument/UnreadableRecords.h"

#include "platform/instrument/MessageQuote.h"
#include "platform/instrument/UnfiledResults.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A value as the damaged record still holds it, up to the next blank or tab; nothing when the
// record does not hold it whole (a record a stop cut short ends inside its last value).
QString Found(const QString &text, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? MessageQuote::Name(match.captured(1)) : QString();
}

QString Detail(const QString &cup, const QString &accession)
{
    QStringList shown;
    if (!cup.isEmpty())
        shown.append(QStringLiteral("cup ") + cup);
    if (!accession.isEmpty())
        shown.append(QStringLiteral("accession ") + accession);
    return shown.isEmpty() ? QString()
                           : QStringLiteral(" (%1)").arg(shown.join(QLatin1String(", ")));
}

// One line of the instrument's as far as it reads, from its keyword to the next line's.
QString NameOne(const QString &text)
{
    static const QRegularExpression sample(QStringLiteral("(?:^|[\\t ])FINISHED (\\d+)(?=[\\t ])"));
    static const QRegularExpression status(
        QStringLiteral("(?:^|[\\t ])TESTSTATUS (\\d+)(?=[\\t ])"));
    static const QRegularExpression cup(QStringLiteral(" CUP=(\\d+)(?=[\\t ])"));
    static const QRegularExpression accession(
        QStringLiteral(" ACC=(?:\"([^\"\\t]*)\"|([^\\t ]+))(?=[\\t ])"));
    static const QRegularExpression test(QStringLiteral(" TEST=([^\\t ]+)(?=[\\t ])"));
    if (const QString id = Found(text, sample); !id.isEmpty()) {
        const QRegularExpressionMatch acc = accession.match(text);
        const QString accessionText =
            acc.hasMatch() ? MessageQuote::Name(acc.captured(1) + acc.captured(2)) : QString();
        return QStringLiteral("sample ") + id + Detail(Found(text, cup), accessionText);
    }
    const QString entry = Found(text, status);
    const QString testName = Found(text, test);
    return QStringLiteral("test status of entry ") + entry +
           (testName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(testName));
}

} // namespace

namespace UnreadableRecords {

// A damaged line end joins two records into one: each line whose bytes are in it is named, by
// what lies between its keyword and the next line's.
QString Name(const QByteArray &record)
{
    static const QRegularExpression line(
        QStringLiteral("(?:^|[\\t ])(?:FINISHED|TESTSTATUS) \\d+(?=[\\t ])"));
    const QString text = QString::fromUtf8(record);
    QList<qsizetype> starts;
    for (QRegularExpressionMatchIterator it = line.globalMatch(text); it.hasNext();)
        starts.append(it.next().capturedStart());
    QStringList names;
    for (qsizetype index = 0; index < starts.size(); ++index) {
        const qsizetype end = index + 1 < starts.size() ? starts.at(index + 1) : text.size();
        names.append(NameOne(text.mid(starts.at(index), end - starts.at(index))));
    }
    return names.isEmpty() ? QStringLiteral("a record that names no sample")
                           : names.join(QLatin1String(" and "));
}

Kept KeepForAPerson(const QList<QByteArray> &records, const QString &sJournalPath)
{
    QStringList names;
    QString problem;
    bool kept = true;
    for (const QByteArray &record : records) {
        const QString name = Name(record);
        names.append(name);
        kept = UnfiledResults::KeepBytes(
                   QStringLiteral("Not stored: the record of %1 in %2 could not be read back")
                       .arg(name, sJournalPath),
                   record, &problem) &&
               kept;
    }
    // The names first: a report is cut at 255 characters on the error path.
    const QString which = QStringLiteral("Not stored, unreadable in the journal: %1.")
                              .arg(names.join(QLatin1String("; ")));
    const QString where =
        kept ? QStringLiteral(" Their bytes are kept in %1.").arg(UnfiledResults::Path())
             : QStringLiteral(" They stay in the journal: %1.").arg(problem);
    return {which + where, kept};
}

} // namespace UnreadableRecords
