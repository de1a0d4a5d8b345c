/*
 * Names worklist entries by a kind word, the cup and the entry's name, for one entry or for a list
 * in order.
 */
#include "platform/instrument/EntryNames.h"

#include "components/InstrumentRun.h"
#include "components/WorklistData.h"

namespace {

QString KindWord(qint32 lKind)
{
    switch (lKind) {
    case WorklistKind::Patient:
        return QStringLiteral("patient");
    case WorklistKind::Control:
        return QStringLiteral("control");
    case WorklistKind::Adjustor:
        return QStringLiteral("adjustor");
    case WorklistKind::Verifier:
        return QStringLiteral("verifier");
    default:
        // An unknown kind still gets a name with its number, e.g. kind 7 gives "entry of kind 7".
        return QStringLiteral("entry of kind %1").arg(lKind);
    }
}

} // namespace

QString EntryName(const NamedEntry &entry)
{
    // A cup of zero or less reads "without cup" and an empty name adds nothing, giving e.g.
    // "control without cup".
    QString name = KindWord(entry.Kind) + (entry.Cup > 0 ? QStringLiteral(" cup %1").arg(entry.Cup)
                                                         : QStringLiteral(" without cup"));
    if (!entry.Name.isEmpty())
        name += QLatin1Char(' ') + entry.Name;
    return name;
}

QStringList EntryNames(const QList<NamedEntry> &entries)
{
    QStringList names;
    for (const NamedEntry &entry : entries)
        names.append(EntryName(entry));
    return names;
}
