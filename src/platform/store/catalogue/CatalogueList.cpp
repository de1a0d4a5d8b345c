/*
 * Runs the prepared list query and gathers its rows as key and text pairs.
 */
#include "platform/store/catalogue/CatalogueList.h"

CatalogueList::CatalogueList(const Database &database, const QString &statement)
    : m_query(database, statement)
{}

QList<WorklistChoice> CatalogueList::choices()
{
    m_query.exec();
    QList<WorklistChoice> rows;
    // Column 0 is read as the key and column 1 as the text, so the statement must select them in
    // that order.
    while (m_query.next())
        rows.append({m_query.value<qint32>(0), m_query.value<QString>(1)});
    m_query.finish();
    return rows;
}

QStringList CatalogueList::texts()
{
    QStringList rows;
    for (const WorklistChoice &choice : choices())
        rows.append(choice.Text);
    return rows;
}
