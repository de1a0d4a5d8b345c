/*
 * Fetches the names stored for one test id with a single prepared statement. The statement is
 * built once in the constructor and rebound on each Fetch, and the names go to the lookup base to
 * serve.
 */
#include "platform/store/QCDETestsCollabClass.h"

#include "platform/store/CatalogueTables.h"
#include "platform/store/Database.h"

namespace {

QString FetchStatement()
{
    using namespace TestsTable;
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :test").arg(TestName, Name, Id);
}

} // namespace

QCDETestsCollabClass::QCDETestsCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_fetch(*m_database, FetchStatement())
{}

bool QCDETestsCollabClass::Fetch(qint32 lTestsID)
{
    requireOpen();
    // An id with no row loads an empty list, and Fetch still returns true.
    m_fetch.bind(QStringLiteral(":test"), lTestsID).exec();
    QList<QString> names;
    while (m_fetch.next())
        names.append(m_fetch.value<QString>(0));
    m_fetch.finish();
    load(std::move(names));
    return true;
}
