/*
 * Reads the stored patient-field captions in position order into a map keyed by the position's
 * decimal text, giving nothing when no row exists.
 */
#include "platform/store/worklist/PatWLLabels.h"

PatWLLabels::PatWLLabels(const Database &database)
    : m_query(database, QStringLiteral("SELECT ConfigEntryLabel_Position, ConfigEntryLabel_Label"
                                       " FROM ConfigEntryLabel ORDER BY ConfigEntryLabel_Position"))
{}

std::optional<QMap<QString, QString>> PatWLLabels::read()
{
    m_query.exec();
    QMap<QString, QString> labels;
    while (m_query.next())
        labels.insert(QString::number(m_query.value<qint32>(0)), m_query.value<QString>(1));
    m_query.finish();
    if (labels.isEmpty())
        return std::nullopt;
    return labels;
}
