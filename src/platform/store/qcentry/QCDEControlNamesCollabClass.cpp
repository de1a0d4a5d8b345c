/*
 * Lists the distinct names of the active control lots, sorted, for the lookup base to step
 * through. The query is prepared once in the constructor and run again on each FetchActive.
 */
#include "platform/store/qcentry/QCDEControlNamesCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"

QCDEControlNamesCollabClass::QCDEControlNamesCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_active(*m_database,
               QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = 1 ORDER BY %1")
                   .arg(ControlsTable::ControlName, ControlsTable::Name, ControlsTable::Active))
{}

void QCDEControlNamesCollabClass::FetchActive()
{
    requireOpen();
    m_active.exec();
    QList<QString> names;
    while (m_active.next())
        names.append(m_active.value<QString>(0));
    m_active.finish();
    // load makes the first name current; an empty list leaves the object at both Bof and Eof.
    load(std::move(names));
}
