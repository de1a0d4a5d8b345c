/*
 * Reads the pending LIS orders of one accession and kind into memory and lets the caller step
 * forward through them. FetchOrders must come first, because it replaces the list and moves the
 * index to the first order. MoveFirst, MoveNext and Eof then move and test that index. Each field
 * getter reads the order at the index through current, which raises NoCurrentEntry once past the
 * end.
 */
#include "platform/store/worklist/LISTestsClass.h"

#include "platform/store/Database.h"
#include "platform/store/StoreError.h"
#include "platform/store/WorklistError.h"
#include "platform/store/worklist/LISOrdersTable.h"

namespace {

QString SelectStatement()
{
    using namespace LISOrdersTable;
    // FetchOrders reads these columns by position into the Order fields, so their order must
    // match. The second arg fills %10 and %11.
    return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8"
                          " WHERE %9 = :accNum AND %10 = :kind ORDER BY %11")
        .arg(TestName, LastName, FirstName, Birthdate, PatientID, Sex, Physician, Name, AccNum)
        .arg(Kind, Id);
}

} // namespace

LISTestsClass::LISTestsClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_select(*m_database, SelectStatement())
{}

void LISTestsClass::FetchOrders(const QString &sAccNum, qint32 lKind)
{
    requireOpen();
    // Only patient and verifier orders are kept, so any other kind is refused before the query
    // runs.
    if (lKind != WorklistKind::Patient && lKind != WorklistKind::Verifier)
        WorklistError::RaiseRefusedValue(QStringLiteral("The kind of a pending LIS order"),
                                         QString::number(lKind),
                                         QStringLiteral("1 (patient) or 4 (verifier)"));
    // m_orders is replaced only after the whole read has finished.
    QList<Order> orders;
    m_select.bind(QStringLiteral(":accNum"), sAccNum).bind(QStringLiteral(":kind"), lKind).exec();
    // Birthdates are stored as ISO text, and an empty text becomes an invalid QDate.
    while (m_select.next())
        orders.append(
            {m_select.value<QString>(0), m_select.value<QString>(1), m_select.value<QString>(2),
             QDate::fromString(m_select.value<QString>(3), Qt::ISODate), m_select.value<QString>(4),
             m_select.value<qint32>(5), m_select.value<QString>(6)});
    m_select.finish();
    m_orders = std::move(orders);
    // With no orders the index already equals the size 0, so Eof is true at once.
    m_index = 0;
}

bool LISTestsClass::MoveFirst()
{
    requireOpen();
    m_index = 0;
    return !m_orders.isEmpty();
}

bool LISTestsClass::MoveNext()
{
    // Eof also calls requireOpen. The index stops one past the last order, where it equals the
    // size.
    if (Eof())
        return false;
    ++m_index;
    return true;
}

bool LISTestsClass::Eof()
{
    requireOpen();
    return m_index >= m_orders.size();
}

bool LISTestsClass::Bof()
{
    // Without a move backwards, only an empty selection starts before its first order.
    requireOpen();
    return m_orders.isEmpty();
}

const LISTestsClass::Order &LISTestsClass::current(const char *sProperty)
{
    if (Eof())
        StoreError::Raise(
            WorklistError::NoCurrentEntry,
            QStringLiteral("%1: no pending LIS order is current.").arg(QLatin1String(sProperty)));
    // Eof was false, so m_index is within the list.
    return m_orders.at(m_index);
}

QString LISTestsClass::TestName()
{
    return current("TestName").testName;
}

QString LISTestsClass::LastName()
{
    return current("LastName").lastName;
}

QString LISTestsClass::FirstName()
{
    return current("FirstName").firstName;
}

QDate LISTestsClass::Birthdate()
{
    return current("Birthdate").birthdate;
}

QString LISTestsClass::Identifier()
{
    return current("Identifier").identifier;
}

qint32 LISTestsClass::Sex()
{
    return current("Sex").sex;
}

QString LISTestsClass::PhysicianName()
{
    return current("PhysicianName").physician;
}

void LISTestsClass::Close()
{
    // Only the list is freed. Every later call except Close reaches requireOpen and raises
    // NotOpen.
    m_closed = true;
    m_orders.clear();
}

void LISTestsClass::requireOpen() const
{
    if (m_closed)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("The pending LIS orders object is closed."));
}
