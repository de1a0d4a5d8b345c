/*
 * Reads the tests stored for one worklist entry. A single query is built once from the
 * WorklistTests column names, is run with each entry key bound, and orders its rows by
 * WorklistTests_ID.
 */
#include "platform/store/worklist/WorklistTestKits.h"

#include "platform/store/worklist/WorklistTable.h"

using namespace WorklistTable;

WorklistTestKits::WorklistTestKits(const Database &database)
    : m_query(database, QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = :id ORDER BY %6")
                            .arg(TestsCode, TestsKitLot, TestsStatus, Tests, TestsEntry, TestsId))
{}

QList<TestKitInfoItem> WorklistTestKits::of(qint32 id)
{
    // Binding :id again replaces the previous call's key, so the one prepared query serves every
    // entry.
    m_query.bind(QStringLiteral(":id"), id).exec();
    QList<TestKitInfoItem> tests;
    while (m_query.next())
        tests.append(
            {m_query.value<QString>(0), m_query.value<QString>(1), m_query.value<QString>(2)});
    // The result is ended before returning so the next call can bind and run the same query again;
    // an entry with no tests gives an empty list.
    m_query.finish();
    return tests;
}
