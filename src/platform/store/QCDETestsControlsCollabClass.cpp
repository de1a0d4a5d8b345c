/*
 * Lists the test ids linked to one control lot, ordered by the link rows' own ids. It uses one
 * statement prepared at construction and rebound by each Fetch, and the ids are handed to the
 * lookup base.
 */
#include "platform/store/QCDETestsControlsCollabClass.h"

#include "platform/store/CatalogueTables.h"
#include "platform/store/Database.h"

namespace {

QString FetchStatement()
{
    using namespace TestsControlsTable;
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :controls ORDER BY %4")
        .arg(TestsId, Name, ControlsId, Id);
}

} // namespace

QCDETestsControlsCollabClass::QCDETestsControlsCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_fetch(*m_database, FetchStatement())
{}

bool QCDETestsControlsCollabClass::Fetch(qint32 lControlsID)
{
    requireOpen();
    m_fetch.bind(QStringLiteral(":controls"), lControlsID).exec();
    QList<qint32> tests;
    while (m_fetch.next())
        tests.append(m_fetch.value<qint32>(0));
    m_fetch.finish();
    // A lot with no links loads an empty list, and Fetch reports true either way.
    load(std::move(tests));
    return true;
}
