/*
 * Turns a kit's four accepted barcodes into a registered kit lot in the store, and answers the
 * questions that registration needs first. AdjustorsOfTest supplies the test's key and adjustor
 * values from earlier lots. Complete and Expired judge the pending kit. Write finds or creates the
 * kit lot row, fills its curve, limits and registration columns from the codes, then upserts one
 * adjustor row per level. Unregister only clears the registered flag, so the row stays and a later
 * Write of the same lot reuses it; none of these functions opens a transaction.
 */
#include "platform/store/kits/KitRegistration.h"

#include "components/AdjustorLevel.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoredTime.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/KitRegistrySchema.h"
#include "platform/store/run/RunJudgementTables.h"
#include "rules/KitStanding.h"

#include <QDateTime>

namespace {

// Level numbers stored in the adjustor rows; AdjustorsOfTest treats every level other than
// HighLevel as the low one.
constexpr qint32 LowLevel = AdjustorLevel::Low;
constexpr qint32 HighLevel = AdjustorLevel::High;

// The expected curve through the adjustors' counts: counts = slope × value + intercept.
struct Curve
{
    double slope = 0;
    double intercept = 0;
};

// With one adjustor the line goes through the origin; with two it runs through both points.
// Example: values 10 and 50 with counts 1200 and 5000 give slope 3800 / 40 = 95 and intercept 1200
// - 950 = 250. The divisions need a nonzero lowValue and, with two adjustors, highValue different
// from lowValue, which AdjustorsOfTest (lowValue > 0) and Complete (highValue > lowValue) check.
Curve ExpectedCurve(const PendingKit &kit)
{
    const KitBarcode &counts = *kit.codes[2];
    if (!KitBarcodes::TwoAdjustors(kit.codes[0]->model))
        return {counts.lowCPS / kit.lowValue, 0};
    const double slope = (counts.highCPS - counts.lowCPS) / (kit.highValue - kit.lowValue);
    return {slope, counts.lowCPS - slope * kit.lowValue};
}

// The kit lot's key when the test ever had that lot.
qint32 ExistingKitLot(const Database &database, qint32 testId, qint16 kitLot)
{
    // Matches the lot whatever its registered flag, so a lot that was unregistered is found and
    // reused rather than inserted again; 0 means no row.
    SqlQuery query(database, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :test AND %4 = :lot")
                                 .arg(KitLotsTable::Id, KitLotsTable::Name, KitLotsTable::TestsId,
                                      KitLotsTable::LotNumber));
    query.bind(QStringLiteral(":test"), testId).bind(QStringLiteral(":lot"), qint32(kitLot)).exec();
    return query.next() ? query.value<qint32>(0) : 0;
}

QString KitColumnsAssignment()
{
    namespace S = KitLotStateColumns;
    namespace R = KitRegistryColumns;
    // Besides the curve values this resets the status mode to 0, empties the last and due
    // adjustment texts and sets the registered flag, so a lot registered again starts with no
    // adjustment state in these columns.
    return QStringLiteral("%1 = :expiration, %2 = 0, %3 = '', %4 = '', %5 = :slope,"
                          " %6 = :intercept, %7 = :slopeLow, %8 = :slopeHigh,"
                          " %9 = :interceptLimit, ")
               .arg(S::Expiration, S::StatusMode, S::LastAdjustment, S::AdjustmentDue, S::Slope,
                    S::Intercept, S::SlopeLimitLow, S::SlopeLimitHigh, S::InterceptLimit) +
           QStringLiteral("%1 = :replicates, %2 = :testLot, %3 = :reagentLot, %4 = :model,"
                          " %5 = 1, %6 = :registeredAt")
               .arg(S::MinReplicates, R::TestLot, R::ReagentLot, R::AssayType, R::Registered,
                    R::RegisteredAt);
}

void BindKit(SqlQuery &query, const PendingKit &kit)
{
    const Curve curve = ExpectedCurve(kit);
    // The slope window is a percentage: slope 100 with window 15 gives the limits 85 and 115.
    const double window = kit.codes[1]->slopeWindow / 100.0;
    query.bind(QStringLiteral(":expiration"), kit.codes[0]->expiration.toString(Qt::ISODate))
        .bind(QStringLiteral(":slope"), curve.slope)
        .bind(QStringLiteral(":intercept"), curve.intercept)
        .bind(QStringLiteral(":slopeLow"), curve.slope * (1 - window))
        .bind(QStringLiteral(":slopeHigh"), curve.slope * (1 + window))
        .bind(QStringLiteral(":interceptLimit"), kit.adjustor->interceptLimit)
        .bind(QStringLiteral(":replicates"), qint32(kit.codes[0]->replicates))
        .bind(QStringLiteral(":testLot"), qint32(kit.codes[1]->testLot))
        .bind(QStringLiteral(":reagentLot"), qint32(kit.codes[1]->reagentLot))
        .bind(QStringLiteral(":model"), qint32(kit.codes[0]->model))
        .bind(QStringLiteral(":registeredAt"), StoredTime(QDateTime::currentDateTimeUtc()));
}

void WriteAdjustor(const Database &database, qint32 kitId, const PendingKit &kit, qint32 level,
                   double value, qint32 counts)
{
    namespace A = AdjustorsTable;
    namespace T = AdjustorTargetColumns;
    // Upserts on kit lot, adjustor lot and level: registering again with the same adjustor lot
    // overwrites its value and counts, while a new adjustor lot adds a row beside the old one.
    SqlQuery(database,
             QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6)"
                            " VALUES (:kit, :lot, :level, :value, :cps)"
                            " ON CONFLICT (%2, %3, %4) DO UPDATE SET"
                            " %5 = excluded.%5, %6 = excluded.%6")
                 .arg(A::Name, A::KitLotsId, A::Lot, A::Level, T::TargetValue, T::TargetCPS))
        .bind(QStringLiteral(":kit"), kitId)
        .bind(QStringLiteral(":lot"), qint32(kit.adjustor->adjustorLot))
        .bind(QStringLiteral(":level"), level)
        .bind(QStringLiteral(":value"), value)
        .bind(QStringLiteral(":cps"), counts)
        .exec();
}

} // namespace

namespace KitRegistration {

std::optional<TestAdjustors> AdjustorsOfTest(const Database &database, const QString &testName)
{
    namespace A = AdjustorsTable;
    // The newest adjustor row of each level of the test's kit lots.
    SqlQuery query(database,
                   QStringLiteral("SELECT %1, %2, %3 FROM %4 JOIN %5 ON %6 = %7 JOIN %8 ON %9 = %10"
                                  " WHERE %11 = :name ORDER BY %12 DESC")
                       .arg(TestsTable::Id, A::Level, AdjustorTargetColumns::TargetValue, A::Name,
                            KitLotsTable::Name, A::KitLotsId, KitLotsTable::Id, TestsTable::Name,
                            TestsTable::Id)
                       .arg(KitLotsTable::TestsId, TestsTable::TestName, A::Id));
    query.bind(QStringLiteral(":name"), testName).exec();
    TestAdjustors found;
    bool low = false;
    bool high = false;
    // Rows come newest first, so only the first row of each level sets its value and older ones
    // are ignored; testId is taken from every row.
    while (query.next()) {
        found.testId = query.value<qint32>(0);
        const bool isHigh = query.value<qint32>(1) == HighLevel;
        double &value = isHigh ? found.highValue : found.lowValue;
        bool &seen = isHigh ? high : low;
        if (!seen)
            value = query.value<double>(2);
        seen = true;
    }
    // No row at all (an unknown test or one without adjustors) and a missing or nonpositive low
    // value both give nothing; a test with only a low level keeps highValue 0.
    if (!low || found.lowValue <= 0)
        return std::nullopt;
    return found;
}

bool Complete(const PendingKit &kit)
{
    // The loop below dereferences every code, so all four must be present before it runs.
    if (!kit.adjustor || !kit.codes[0] || !kit.codes[1] || !kit.codes[2])
        return false;
    const qint16 lot = kit.adjustor->kitLot;
    for (const std::optional<KitBarcode> &code : kit.codes)
        if (code->kitLot != lot)
            return false;
    const bool two = KitBarcodes::TwoAdjustors(kit.codes[0]->model);
    // A one-adjustor model must carry no high counts; a two-adjustor model needs values and counts
    // that both rise, which keeps the curve's slope positive and its division defined.
    if (!two)
        return kit.codes[2]->highCPS == 0;
    return kit.highValue > kit.lowValue && kit.codes[2]->highCPS > kit.codes[2]->lowCPS;
}

bool Expired(const PendingKit &kit, const QDate &today)
{
    // Without kit code 1 there is no expiry to judge, so the kit counts as not expired.
    return kit.codes[0] && KitExpired(kit.codes[0]->expiration, today);
}

QList<qint32> RegisteredLots(const Database &database, qint32 testId)
{
    // Only lots whose registered flag is 1; unregistered rows stay in the table and are left out.
    SqlQuery query(database,
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :test AND %4 = 1 ORDER BY %1")
                       .arg(KitLotsTable::LotNumber, KitLotsTable::Name, KitLotsTable::TestsId,
                            KitRegistryColumns::Registered));
    query.bind(QStringLiteral(":test"), testId).exec();
    QList<qint32> lots;
    while (query.next())
        lots.append(query.value<qint32>(0));
    return lots;
}

qint32 Write(const Database &database, const PendingKit &kit)
{
    // Finding or inserting the row first gives the UPDATE below one key through which every column
    // is written, whether the lot is new or returning.
    const qint16 lot = kit.adjustor->kitLot;
    qint32 kitId = ExistingKitLot(database, kit.testId, lot);
    if (kitId == 0) {
        SqlQuery insert(database, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:test, :lot)"
                                                 " RETURNING %4")
                                      .arg(KitLotsTable::Name, KitLotsTable::TestsId,
                                           KitLotsTable::LotNumber, KitLotsTable::Id));
        insert.bind(QStringLiteral(":test"), kit.testId).bind(QStringLiteral(":lot"), qint32(lot));
        kitId = InsertReturningKey(insert);
    }
    SqlQuery update(database,
                    QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id")
                        .arg(KitLotsTable::Name, KitColumnsAssignment(), KitLotsTable::Id));
    BindKit(update, kit);
    update.bind(QStringLiteral(":id"), kitId).exec();
    const KitBarcode &counts = *kit.codes[2];
    WriteAdjustor(database, kitId, kit, LowLevel, kit.lowValue, counts.lowCPS);
    // The high row is written only for two-adjustor models; a one-adjustor kit leaves any earlier
    // high row of the lot in place.
    if (KitBarcodes::TwoAdjustors(kit.codes[0]->model))
        WriteAdjustor(database, kitId, kit, HighLevel, kit.highValue, counts.highCPS);
    return kitId;
}

bool Unregister(const Database &database, qint32 testId, qint32 kitLot)
{
    // The registered = 1 condition makes a second call for the same lot change no row and return
    // false.
    SqlQuery query(database, QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 = :test AND %4 = :lot"
                                            " AND %2 = 1")
                                 .arg(KitLotsTable::Name, KitRegistryColumns::Registered,
                                      KitLotsTable::TestsId, KitLotsTable::LotNumber));
    query.bind(QStringLiteral(":test"), testId).bind(QStringLiteral(":lot"), kitLot).exec();
    return query.rowsAffected() == 1;
}

} // namespace KitRegistration
