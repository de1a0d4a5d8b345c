#include "platform/store/kits/AdjLogStatements.h"

#include "platform/store/LocalTimes.h"
#include "platform/store/RoomForEveryRow.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/SqliteRows.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoredTime.h"
#include "rules/AdjustmentCurve.h"

#include <QHash>

// The statements name their columns as the schema does; every value is bound.

namespace {

// Bounds of an open range end, in the stored time text's order.
const QString NoLowerBound = QString();
const QString NoUpperBound = QStringLiteral("9");

QString RangeStart(const QDateTime &from)
{
    return from.isValid() ? StoredTime(from) : NoLowerBound;
}

QString RangeEnd(const QDateTime &to)
{
    return to.isValid() ? StoredTime(to) : NoUpperBound;
}

bool Bounded(const QDateTime &from, const QDateTime &to)
{
    return from.isValid() || to.isValid();
}

// The histories listed, of the range where it has a bound. A log of every date names no date:
// read straight through the table it costs a fraction of going through the date index and
// looking every history up from there.
QString ListedIn(const QDateTime &from, const QDateTime &to)
{
    return QStringLiteral(" FROM AdjustmentHistories WHERE AdjHist_CalibrationStatus >= :listed") +
           (Bounded(from, to) ? QStringLiteral(" AND AdjHist_CalibrationDate BETWEEN :from AND :to")
                              : QString());
}

void BindListed(SqliteRows &query, const QDateTime &from, const QDateTime &to)
{
    query.bind(":listed", AdjustmentStatus::Complete);
    if (Bounded(from, to))
        query.bind(":from", RangeStart(from)).bind(":to", RangeEnd(to));
}

// A stored time in local time; null for none.
QDateTime Shown(LocalTimes &times, const QString &stored)
{
    return stored.isEmpty() ? QDateTime()
                            : times.of(QDateTime::fromString(stored, Qt::ISODateWithMs));
}

// The expiry date at 00:00:00 local time; null when none is kept.
QDateTime ExpiryStart(const QString &stored)
{
    const QDate date = QDate::fromString(stored, Qt::ISODate);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// The kit lots with their tests, by key: every adjustment names one. The tests are numbered by
// name, in the block's list.
QHash<qint32, quint16> ReadKits(const Database &database, AdjLogAdjustmentBlock &into)
{
    SqliteRows kits(database,
                    QStringLiteral("SELECT KitLots_ID, KitLots_LotNumber, KitLots_Expiration,"
                                   " Tests_Name FROM KitLots JOIN Tests"
                                   " ON Tests_ID = KitLots_TestsID"));
    QHash<qint32, quint16> kitOfId;
    QHash<QString, quint16> testOfName;
    while (kits.next()) {
        const QString testName = kits.value<QString>(3);
        auto test = testOfName.constFind(testName);
        if (test == testOfName.cend()) {
            into.tests.append(testName);
            test = testOfName.insert(testName, quint16(into.tests.size() - 1));
        }
        if (into.kits.size() > 0xFFFF)
            StoreError::Raise(
                StoreError::Failed,
                QStringLiteral("The adjustment log names more than 65,536 kit lots."));
        into.kits.append({kits.value<qint32>(1), ExpiryStart(kits.value<QString>(2)), *test});
        kitOfId.insert(kits.value<qint32>(0), quint16(into.kits.size() - 1));
    }
    return kitOfId;
}

} // namespace

namespace AdjLogStatements {

AdjLogConfSettings Settings(const Database &database)
{
    SqlQuery query(database, QStringLiteral("SELECT Config_DateFormat, Config_TimeFormat,"
                                            " Config_NumberFormat, Config_LabName,"
                                            " Config_InstrumentNumber FROM Config"));
    query.exec();
    AdjLogConfSettings settings;
    if (query.next()) {
        settings.DateFormat = quint8(query.value<qint32>(0));
        settings.TimeFormat = quint8(query.value<qint32>(1));
        settings.NumberFormat = quint8(query.value<qint32>(2));
        settings.LabName = query.value<QString>(3);
        settings.InstrumentNumber = query.value<QString>(4);
    }
    return settings;
}

void Adjustments(const Database &database, const AdjLogFilter &filter, AdjLogAdjustmentBlock &into)
{
    // The histories alone, stepped on SQLite's handle; their kit lots and tests are few and
    // read apart. An adjustment of a kit lot or test no longer kept is not listed. The rows are
    // read in no set order: the caller puts them in the one it shows, which a sort in SQLite
    // would spill to a temporary file for a log of tens of thousands.
    const QHash<qint32, quint16> kitOfId = ReadKits(database, into);
    SqliteRows query(database,
                     QStringLiteral("SELECT AdjHist_ID, AdjHist_KitLotsID, AdjHist_CalibrationDate,"
                                    " AdjHist_CalibrationStatus, AdjHist_Slope, AdjHist_Intercept,"
                                    " AdjHist_NumOfCalibrators") +
                         ListedIn(filter.From, filter.To) +
                         (filter.TestID != 0
                              ? QStringLiteral(" AND AdjHist_KitLotsID IN (SELECT KitLots_ID"
                                               " FROM KitLots WHERE KitLots_TestsID = :test)")
                              : QString()));
    BindListed(query, filter.From, filter.To);
    if (filter.TestID != 0)
        query.bind(":test", filter.TestID);
    ReserveRoomForEveryRow(database, QStringLiteral("AdjustmentHistories"), into.rows);
    StoredTimeReader calibratedAt;
    while (query.next()) {
        const auto kit = kitOfId.constFind(query.int32(1));
        if (kit == kitOfId.cend())
            continue;
        AdjLogAdjustmentBlock::Row row{};
        row.id = query.int32(0);
        row.kit = *kit;
        const std::optional<qint64> calibrated = calibratedAt(query.utf8(2));
        if (!calibrated)
            StoreError::Raise(StoreError::Failed,
                              QStringLiteral("Adjustment %1 has no time it was made.").arg(row.id));
        row.calibrated = *calibrated;
        row.status = quint8(query.int32(3));
        row.slope = query.value<double>(4);
        row.intercept = query.value<double>(5);
        row.calibrators = quint8(query.int32(6));
        into.rows.push_back(row);
    }
}

QList<AdjLogTest> Tests(const Database &database, const QDateTime &from, const QDateTime &to)
{
    // Of every date, each kit lot's most calibrators of its listed adjustments is one look-up in
    // the index kept for it. Of a range, the histories of the range alone are gathered by kit lot
    // here: a range of many holds tens of thousands, and joining each to its kit lot and test
    // costs more than reading it.
    QHash<qint32, qint32> mostOfKit;
    const bool ofRange = Bounded(from, to);
    if (ofRange) {
        SqliteRows histories(database,
                             QStringLiteral("SELECT AdjHist_KitLotsID, AdjHist_NumOfCalibrators") +
                                 ListedIn(from, to));
        BindListed(histories, from, to);
        while (histories.next()) {
            qint32 &most = mostOfKit[histories.int32(0)];
            most = qMax(most, histories.int32(1));
        }
    }
    SqliteRows kits(database,
                    QStringLiteral("SELECT KitLots_ID, Tests_ID, Tests_Name") +
                        (ofRange ? QString()
                                 : QStringLiteral(", (SELECT MAX(AdjHist_NumOfCalibrators)"
                                                  " FROM AdjustmentHistories"
                                                  " WHERE AdjHist_KitLotsID = KitLots_ID"
                                                  " AND AdjHist_CalibrationStatus >= :listed)")) +
                        QStringLiteral(" FROM KitLots JOIN Tests ON Tests_ID = KitLots_TestsID"
                                       " ORDER BY Tests_Name, Tests_ID"));
    if (!ofRange)
        kits.bind(":listed", AdjustmentStatus::Complete);
    QList<AdjLogTest> rows;
    while (kits.next()) {
        qint32 most = 0;
        if (ofRange) {
            const auto found = mostOfKit.constFind(kits.int32(0));
            if (found == mostOfKit.cend())
                continue;
            most = *found;
        } else {
            // None listed: the kit lot's MAX is null.
            if (kits.isNull(3))
                continue;
            most = kits.int32(3);
        }
        const qint32 testId = kits.int32(1);
        if (rows.isEmpty() || rows.last().TestID != testId)
            rows.append({testId, kits.value<QString>(2), 0});
        rows.last().NumOfCalibrators = quint8(qMax<qint32>(rows.last().NumOfCalibrators, most));
    }
    return rows;
}

QList<AdjLogReplicate> Replicates(const Database &database, qint32 adjHistId)
{
    SqlQuery query(
        database,
        QStringLiteral(
            "SELECT Adjustors_Level, AdjRep_ReplicateNum, AdjRep_CPS, Adjustors_Lot,"
            " AdjRep_ReplicateTime, AL_MeanCPS, AL_CV, AL_OmittedReplicate, AL_TargetCPS"
            " FROM AdjustmentReplicates JOIN AdjustmentLevels ON AL_ID = AdjRep_AdjustmentLevelsID"
            " JOIN Adjustors ON Adjustors_ID = AL_AdjustorsID"
            " WHERE AL_AdjustmentHistoriesID = :adjustment AND AdjRep_ID IN"
            " (SELECT MAX(AdjRep_ID) FROM AdjustmentReplicates"
            " JOIN AdjustmentLevels ON AL_ID = AdjRep_AdjustmentLevelsID"
            " JOIN Adjustors ON Adjustors_ID = AL_AdjustorsID"
            " WHERE AL_AdjustmentHistoriesID = :same"
            " GROUP BY Adjustors_Level, AdjRep_ReplicateNum)"
            " ORDER BY Adjustors_Level, AdjRep_ReplicateNum"));
    query.bind(QStringLiteral(":adjustment"), adjHistId)
        .bind(QStringLiteral(":same"), adjHistId)
        .exec();
    QList<AdjLogReplicate> rows;
    LocalTimes times;
    while (query.next()) {
        AdjLogReplicate row;
        row.AdjustorLevel = quint8(query.value<qint32>(0));
        row.ReplicateNum = quint8(query.value<qint32>(1));
        row.CPS = query.value<double>(2);
        row.LotNum = qint16(query.value<qint32>(3));
        row.ReplicateTime = Shown(times, query.value<QString>(4));
        row.MeanCPS = query.value<double>(5);
        row.CV = query.value<double>(6);
        row.OmittedReplicate = quint8(query.value<qint32>(7));
        row.AdjustorNumber = query.value<double>(8);
        row.AdjustorNumberAlt = row.MeanCPS;
        rows.append(row);
    }
    return rows;
}

QList<double> PreviousSlopes(const Database &database, const QString &testName,
                             const QString &kitLot, qint32 adjHistId)
{
    bool number = false;
    const qint32 lot = kitLot.trimmed().toInt(&number);
    if (!number)
        return {};
    SqlQuery query(database,
                   QStringLiteral("SELECT AdjHist_Slope FROM AdjustmentHistories"
                                  " JOIN KitLots ON KitLots_ID = AdjHist_KitLotsID"
                                  " JOIN Tests ON Tests_ID = KitLots_TestsID"
                                  " WHERE Tests_Name = :test AND AdjHist_CalibrationStatus = :done"
                                  " AND AdjHist_ID < :adjustment AND KitLots_LotNumber = :lot"
                                  " ORDER BY AdjHist_ID DESC"));
    query.bind(QStringLiteral(":test"), testName)
        .bind(QStringLiteral(":done"), AdjustmentStatus::Complete)
        .bind(QStringLiteral(":adjustment"), adjHistId)
        .bind(QStringLiteral(":lot"), lot)
        .exec();
    QList<double> slopes;
    while (query.next())
        slopes.append(query.value<double>(0));
    return slopes;
}

AdjLogReference Reference(const Database &database, qint32 adjHistId)
{
    // The earlier complete adjustments of the adjustment's test (any kit lot) and of its kit lot.
    SqlQuery query(
        database,
        QStringLiteral(
            "SELECT COUNT(*), COALESCE(AVG(Earlier.AdjHist_Slope), 0),"
            " COALESCE(AVG(Earlier.AdjHist_Intercept), 0),"
            " COALESCE(SUM(Earlier.AdjHist_KitLotsID = This.AdjHist_KitLotsID), 0),"
            " COALESCE(AVG(CASE WHEN Earlier.AdjHist_KitLotsID = This.AdjHist_KitLotsID"
            " THEN Earlier.AdjHist_Slope END), 0)"
            " FROM AdjustmentHistories AS This"
            " JOIN KitLots AS ThisKit ON ThisKit.KitLots_ID = This.AdjHist_KitLotsID"
            " JOIN KitLots AS EarlierKit ON EarlierKit.KitLots_TestsID = ThisKit.KitLots_TestsID"
            " JOIN AdjustmentHistories AS Earlier"
            " ON Earlier.AdjHist_KitLotsID = EarlierKit.KitLots_ID"
            " AND Earlier.AdjHist_ID < This.AdjHist_ID AND Earlier.AdjHist_CalibrationStatus = "
            ":done"
            " WHERE This.AdjHist_ID = :adjustment"));
    query.bind(QStringLiteral(":done"), AdjustmentStatus::Complete)
        .bind(QStringLiteral(":adjustment"), adjHistId)
        .exec();
    AdjLogReference reference;
    if (query.next()) {
        reference.InstNumDataPoints = query.value<qint32>(0);
        reference.InstAvgSlope = query.value<double>(1);
        reference.InterceptGuide = query.value<double>(2);
        reference.AssayNumDataPoints = query.value<qint32>(3);
        reference.AssayAvgSlope = query.value<double>(4);
    }
    return reference;
}

} // namespace AdjLogStatements

void AdjLogAdjustmentBlock::clear()
{
    rows.clear();
    kits.clear();
    tests.clear();
}

AdjLogAdjustment AdjLogAdjustmentBlock::adjustment(qint32 index) const
{
    const Row &row = rows[size_t(index)];
    const Kit &kit = kits.at(row.kit);
    AdjLogAdjustment adjustment;
    adjustment.AdjHistID = row.id;
    adjustment.TestName = tests.at(kit.test);
    adjustment.KitLot = QString::number(kit.lotNumber);
    adjustment.CalibrationDate = m_times.of(row.calibrated);
    adjustment.CalibrationStatus = row.status;
    adjustment.KitExpiration = kit.expiration;
    adjustment.Slope = row.slope;
    adjustment.Intercept = row.intercept;
    adjustment.NumOfCalibrators = row.calibrators;
    return adjustment;
}

qint64 AdjLogAdjustmentBlock::localSecond(qint32 index) const
{
    const qint64 calibrated = rows[size_t(index)].calibrated;
    const qint64 local = calibrated + qint64(m_times.offsetAt(calibrated)) * 1000;
    return local / 1000 - (local % 1000 < 0 ? 1 : 0);
}
