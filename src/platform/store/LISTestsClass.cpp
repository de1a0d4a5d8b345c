/*
 * Reads the test names of the pending LIS orders for one accession and kind into a list in one
 * query, then steps an index through that list. After Close, every call except Close raises
 * NotOpen: MoveNext and TestName reach that check through Eof.
 */
#include "platform/store/LISTestsClass.h"

#include "platform/store/Database.h"
#include "platform/store/LISOrdersTable.h"
#include "platform/store/StoreError.h"
#include "platform/store/WorklistError.h"

namespace {

// Sorting by the id column gives the orders in the same sequence on every fetch.
QString SelectStatement()
{
    using namespace LISOrdersTable;
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :accNum AND %4 = :kind ORDER BY %5")
        .arg(TestName, Name, AccNum, Kind, Id);
}

} // namespace

LISTestsClass::LISTestsClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_select(*m_database, SelectStatement())
{}

void LISTestsClass::FetchOrders(const QString &sAccNum, qint32 lKind)
{
    requireOpen();
    if (lKind != WorklistKind::Patient && lKind != WorklistKind::Verifier)
        WorklistError::RaiseRefusedValue(QStringLiteral("The kind of a pending LIS order"),
                                         QString::number(lKind),
                                         QStringLiteral("1 (patient) or 4 (verifier)"));
    // The names are gathered apart from m_testNames, which is replaced, and the index reset, only
    // after every row has been read.
    QStringList testNames;
    m_select.bind(QStringLiteral(":accNum"), sAccNum).bind(QStringLiteral(":kind"), lKind).exec();
    while (m_select.next())
        testNames.append(m_select.value<QString>(0));
    m_select.finish();
    m_testNames = std::move(testNames);
    m_index = 0;
}

bool LISTestsClass::MoveFirst()
{
    requireOpen();
    m_index = 0;
    return !m_testNames.isEmpty();
}

bool LISTestsClass::MoveNext()
{
    // With two names, MoveNext steps from 0 to 1 and from 1 to 2, answering true both times. Eof
    // is then true, so a third call answers false.
    if (Eof())
        return false;
    ++m_index;
    return true;
}

bool LISTestsClass::Eof()
{
    requireOpen();
    return m_index >= m_testNames.size();
}

bool LISTestsClass::Bof()
{
    // Without a move backwards, only an empty selection starts before its first order.
    requireOpen();
    return m_testNames.isEmpty();
}

QString LISTestsClass::TestName()
{
    // When the list is empty or the index is past the last order, no order is current.
    if (Eof())
        StoreError::Raise(WorklistError::NoCurrentEntry,
                          QStringLiteral("TestName: no pending LIS order is current."));
    return m_testNames.at(m_index);
}

void LISTestsClass::Close()
{
    // Nothing clears m_closed, so a later FetchOrders raises NotOpen instead of reopening the
    // object.
    m_closed = true;
    m_testNames.clear();
}

void LISTestsClass::requireOpen() const
{
    if (m_closed)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("The pending LIS orders object is closed."));
}
