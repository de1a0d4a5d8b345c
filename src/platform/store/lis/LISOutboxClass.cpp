/*
 * Keeps the queue of results that wait to go to the LIS host in the results table, and stores the
 * orders that arrive from it. A result's queue column holds 0 when it is not queued and otherwise
 * its place. Enqueue and EnqueueDue hand out places, Queued reads the queue in place order with
 * each result's patient, test, time, main range and text, and MarkSent takes results off once they
 * are handed over. Enqueue, EnqueueDue, MarkSent and AddOrders each run in one transaction.
 */
#include "platform/store/lis/LISOutboxClass.h"

#include "platform/store/Database.h"
#include "platform/store/LockWait.h"
#include "platform/store/StoredTime.h"
#include "platform/store/Transaction.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/SampleTables.h"
#include "platform/store/worklist/LISOrdersTable.h"
#include "rules/ReportingUnit.h"

namespace {

// Column order is fixed by the reads in Queued and RangeText: 12 tells whether a main range was
// found, and 13 to 17 are its limits and factors. The specimen is the first of the patient or
// verifier accession, the control name or the adjustor test name that the left joins supply. The
// range join is limited to results of type 1 and to the test's main range number, so other results
// read no range.
QString QueuedStatement()
{
    using namespace ResultsTable;
    namespace P = PatientSamplesTable;
    namespace C = ControlSamplesTable;
    namespace A = AdjustorSamplesTable;
    namespace V = VerifierSamplesTable;
    namespace R = TestRangesTable;
    return QStringLiteral(
               "SELECT %1, %2, COALESCE(%3, %4, %5, %6, ''), COALESCE(%7, ''),"
               " COALESCE(%8, ''), COALESCE(%9, ''), COALESCE(%10, ''), COALESCE(%11, 0),"
               " COALESCE(%12, ''), %13, %14, %15, %16 IS NOT NULL, %17, %18, %19, %20, %21")
               .arg(Id, Type, P::AccNum, V::AccNum, C::ControlName, A::TestName, P::Identifier,
                    P::LastName, P::FirstName, P::Birthdate, P::Sex)
               .arg(P::PhysicianName, TestsTable::TestName, ResultTime, SamplesTable::TimeRead,
                    R::Id, R::LowLimit, R::HighLimit, RangeFactor, Decimals)
               .arg(TestsTable::UnitFactor) +
           QStringLiteral(" FROM %1 JOIN %2 ON %3 = %4 JOIN %5 ON %6 = %7"
                          " LEFT JOIN %8 ON %9 = %4 LEFT JOIN %10 ON %11 = %4"
                          " LEFT JOIN %12 ON %13 = %4 LEFT JOIN %14 ON %15 = %4"
                          " LEFT JOIN %16 ON %17 = %6 AND %18 = %19 AND %20 = 1")
               .arg(Name, SamplesTable::Name, SamplesId, SamplesTable::Id, TestsTable::Name,
                    TestsTable::Id, TestsId, P::Name, P::SamplesId, C::Name, C::SamplesId)
               .arg(A::Name, A::SamplesId, V::Name, V::SamplesId, R::Name, R::TestsId, R::RangeNum,
                    QString::number(R::MainRange), Type) +
           QStringLiteral(" WHERE %1 > 0 ORDER BY %1, %2").arg(LISQueued, Id);
}

// A limit of -1 is no limit. Limits are stored like the results, so they go out in the
// result's unit, as results review shows them, in the number format the record is written in.
QString RangeText(const SqlQuery &row)
{
    // With no range row joined (not type 1, or no main range for the test) there is no range text.
    if (!row.value<bool>(12))
        return {};
    const double low = row.value<double>(13);
    const double high = row.value<double>(14);
    const double rangeFactor = row.value<double>(15);
    const int decimals = row.value<qint32>(16);
    const double unitFactor = row.value<double>(17);
    const auto limit = [&](double stored) {
        return ShownValueText(stored, {unitFactor, decimals}, 1, rangeFactor).value_or(QString());
    };
    // Example: low -1 and high 5 give "<5", low 2 and high -1 give ">2", and both set give "2-5",
    // each limit formatted by ShownValueText.
    if (low == -1 && high == -1)
        return {};
    if (low == -1)
        return u'<' + limit(high);
    if (high == -1)
        return u'>' + limit(low);
    return limit(low) + u'-' + limit(high);
}

} // namespace

// m_queued is prepared once here and run again by every Queued call.
LISOutboxClass::LISOutboxClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_text(m_database), m_queued(*m_database, QueuedStatement())
{}

void LISOutboxClass::Enqueue(const QList<qint32> &resultIDs)
{
    Transaction transaction(*m_database);
    Mark(resultIDs);
    transaction.commit();
}

// Each id gets one more than the highest place in the table, taken at its own statement, so ids
// earn rising places in list order: with 7 as the highest, [12, 15] get 8 and 9. A result already
// queued keeps its place, and an unknown id changes nothing. The method opens no transaction; its
// callers do.
void LISOutboxClass::Mark(const QList<qint32> &resultIDs)
{
    using namespace ResultsTable;
    SqlQuery mark(*m_database,
                  QStringLiteral("UPDATE %1 SET %2 = (SELECT COALESCE(MAX(%2), 0) + 1 FROM %1)"
                                 " WHERE %3 = :id AND %2 = 0")
                      .arg(Name, LISQueued, Id));
    for (const qint32 id : resultIDs)
        mark.bind(QStringLiteral(":id"), id).exec();
}

QList<qint32> LISOutboxClass::EnqueueDue()
{
    using namespace ResultsTable;
    const NoLockWait atOnce(*m_database);
    Transaction transaction(*m_database);
    // Statuses 20 to 39 are finished and valid; 40 and above are refused results.
    SqlQuery select(
        *m_database,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1 AND %4 BETWEEN 20 AND 39"
                       " AND %5 = 0 AND %6 = 0 AND %7 = 0 ORDER BY %1")
            .arg(Id, Name, LISAutoSendDue, Status, SentStatus, LISQueued, ClearedFromLIS));
    QList<qint32> keys;
    select.exec();
    while (select.next())
        keys.append(select.value<qint32>(0));
    select.finish();
    Mark(keys);
    // Clears every due mark, including those of results the select left out (refused, already
    // sent, queued or cleared), so each mark is looked at once; the keys returned are only those
    // just queued, in key order.
    SqlQuery(*m_database,
             QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 = 1").arg(Name, LISAutoSendDue))
        .exec();
    transaction.commit();
    return keys;
}

QList<LISResultItem> LISOutboxClass::Queued(qint32 nNumberFormat)
{
    QList<LISResultItem> items;
    // All rows are gathered and the statement is finished before any text lookup, so m_text's
    // queries run only after the queue read has closed.
    m_queued.exec();
    while (m_queued.next()) {
        LISResultItem item;
        item.resultID = m_queued.value<qint32>(0);
        item.type = m_queued.value<qint32>(1);
        item.specimen = m_queued.value<QString>(2);
        item.patientID = m_queued.value<QString>(3);
        item.lastName = m_queued.value<QString>(4);
        item.firstName = m_queued.value<QString>(5);
        // An empty or malformed birthdate text gives an invalid date.
        item.birthDate = QDate::fromString(m_queued.value<QString>(6), Qt::ISODate);
        item.sex = m_queued.value<qint32>(7);
        item.physician = m_queued.value<QString>(8);
        item.testCode = m_queued.value<QString>(9);
        item.resultTime = MeasuredAt(ReadStoredTime(m_queued.value<QString>(10)),
                                     ReadStoredTime(m_queued.value<QString>(11)));
        item.range = RangeText(m_queued);
        items.append(item);
    }
    m_queued.finish();
    for (LISResultItem &item : items) {
        // Units and Flags are read straight after GetResultText, item by item, which keeps them
        // paired with that result's text.
        item.text = m_text.GetResultText(item.resultID, static_cast<qint16>(nNumberFormat));
        item.units = m_text.Units();
        item.flags = m_text.Flags();
    }
    return items;
}

void LISOutboxClass::MarkSent(const QList<qint32> &resultIDs)
{
    using namespace ResultsTable;
    Transaction transaction(*m_database);
    // Clears the queue place and the tag and counts one more send; the nonzero send count then
    // keeps EnqueueDue from queuing the result again.
    SqlQuery sent(*m_database,
                  QStringLiteral("UPDATE %1 SET %2 = 0, %3 = 0, %4 = %4 + 1 WHERE %5 = :id")
                      .arg(Name, LISQueued, Tagged, SentStatus, Id));
    for (const qint32 id : resultIDs)
        sent.bind(QStringLiteral(":id"), id).exec();
    transaction.commit();
}

void LISOutboxClass::AddOrders(const QList<LISOrderItem> &orders)
{
    using namespace LISOrdersTable;
    Transaction transaction(*m_database);
    // Inserts only when no order with the same accession, kind and test is still pending (results
    // key 0); an order repeated later in the same batch meets the row just inserted and is
    // skipped.
    SqlQuery add(*m_database,
                 QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11)"
                                " SELECT :acc, :kind, :test, :pid, :last, :first, :birth, :sex,"
                                " :phys, :received WHERE NOT EXISTS (SELECT 1 FROM %1"
                                " WHERE %2 = :acc2 AND %3 = :kind2 AND %4 = :test2 AND %12 = 0)")
                     .arg(Name, AccNum, Kind, TestName, PatientID, LastName, FirstName, Birthdate,
                          Sex, Physician)
                     .arg(Received, ResultsId));
    // One arrival time for the whole batch; an invalid birthdate's ISO text is empty, which is the
    // column's value for no date.
    const QString received = StoredTime(QDateTime::currentDateTimeUtc());
    for (const LISOrderItem &order : orders) {
        add.bind(QStringLiteral(":acc"), order.accession)
            .bind(QStringLiteral(":kind"), order.kind)
            .bind(QStringLiteral(":test"), order.testCode)
            .bind(QStringLiteral(":pid"), order.patientID)
            .bind(QStringLiteral(":last"), order.lastName)
            .bind(QStringLiteral(":first"), order.firstName)
            .bind(QStringLiteral(":birth"), order.birthDate.toString(Qt::ISODate))
            .bind(QStringLiteral(":sex"), order.sex)
            .bind(QStringLiteral(":phys"), order.physician)
            .bind(QStringLiteral(":received"), received)
            .bind(QStringLiteral(":acc2"), order.accession)
            .bind(QStringLiteral(":kind2"), order.kind)
            .bind(QStringLiteral(":test2"), order.testCode)
            .exec();
    }
    transaction.commit();
}
