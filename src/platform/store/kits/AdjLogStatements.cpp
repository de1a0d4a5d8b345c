#include "platform/store/kits/AdjLogStatements.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/StoredTime.h"
#include "rules/AdjustmentCurve.h"

#include <QHash>
#include <QTimeZone>

// The statements name their columns as the schema does; every value is bound.

namespace {

// Bounds of an open range end, in the stored time text's order.
const QString NoLowerBound = QString();
const QString NoUpperBound = QStringLiteral("9");

const char *const AdjustmentsFrom =
    " FROM AdjustmentHistories JOIN KitLots ON KitLots_ID = AdjHist_KitLotsID"
    " JOIN Tests ON Tests_ID = KitLots_TestsID"
    " WHERE AdjHist_CalibrationStatus >= :listed"
    " AND AdjHist_CalibrationDate BETWEEN :from AND :to";

void BindRange(SqlQuery &query, const QDateTime &from, const QDateTime &to)
{
    query.bind(QStringLiteral(":listed"), AdjustmentStatus::Complete)
        .bind(QStringLiteral(":from"), from.isValid() ? StoredTime(from) : NoLowerBound)
        .bind(QStringLiteral(":to"), to.isValid() ? StoredTime(to) : NoUpperBound);
}

// Stored times shown in the local time of the system. The rows carry their offset from UTC
// instead of asking the C library for the local time at every row, which costs a look at the
// time zone file each time; the few expiry dates are worked out once each.
class LocalTimes
{
public:
    QDateTime shown(const QString &stored) const
    {
        if (stored.isEmpty())
            return {};
        const QDateTime utc = QDateTime::fromString(stored, Qt::ISODateWithMs);
        return utc.toOffsetFromUtc(m_zone.offsetFromUtc(utc));
    }

    // The expiry date at 00:00:00 local time; null when none is kept.
    QDateTime expiryStart(const QString &stored)
    {
        const auto known = m_expiries.constFind(stored);
        if (known != m_expiries.cend())
            return *known;
        const QDate date = QDate::fromString(stored, Qt::ISODate);
        const QDateTime start = date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
        m_expiries.insert(stored, start);
        return start;
    }

private:
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    QHash<QString, QDateTime> m_expiries;
};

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

QList<AdjLogAdjustment> Adjustments(const Database &database, const AdjLogFilter &filter)
{
    SqlQuery query(
        database,
        QStringLiteral("SELECT AdjHist_ID, Tests_Name, KitLots_LotNumber,"
                       " AdjHist_CalibrationDate, AdjHist_CalibrationStatus,"
                       " KitLots_Expiration, AdjHist_Slope, AdjHist_Intercept,"
                       " AdjHist_NumOfCalibrators") +
            QLatin1String(AdjustmentsFrom) +
            (filter.TestID != 0 ? QStringLiteral(" AND KitLots_TestsID = :test") : QString()) +
            QStringLiteral(" ORDER BY AdjHist_ID"));
    BindRange(query, filter.From, filter.To);
    if (filter.TestID != 0)
        query.bind(QStringLiteral(":test"), filter.TestID);
    query.exec();
    QList<AdjLogAdjustment> rows;
    LocalTimes times;
    while (query.next()) {
        AdjLogAdjustment row;
        row.AdjHistID = query.value<qint32>(0);
        row.TestName = query.value<QString>(1);
        row.KitLot = QString::number(query.value<qint32>(2));
        row.CalibrationDate = times.shown(query.value<QString>(3));
        row.CalibrationStatus = quint8(query.value<qint32>(4));
        row.KitExpiration = times.expiryStart(query.value<QString>(5));
        row.Slope = query.value<double>(6);
        row.Intercept = query.value<double>(7);
        row.NumOfCalibrators = quint8(query.value<qint32>(8));
        rows.append(row);
    }
    return rows;
}

QList<AdjLogTest> Tests(const Database &database, const QDateTime &from, const QDateTime &to)
{
    SqlQuery query(database,
                   QStringLiteral("SELECT Tests_ID, Tests_Name, MAX(AdjHist_NumOfCalibrators)") +
                       QLatin1String(AdjustmentsFrom) +
                       QStringLiteral(" GROUP BY Tests_ID ORDER BY Tests_Name"));
    BindRange(query, from, to);
    query.exec();
    QList<AdjLogTest> rows;
    while (query.next())
        rows.append(
            {query.value<qint32>(0), query.value<QString>(1), quint8(query.value<qint32>(2))});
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
    const LocalTimes times;
    while (query.next()) {
        AdjLogReplicate row;
        row.AdjustorLevel = quint8(query.value<qint32>(0));
        row.ReplicateNum = quint8(query.value<qint32>(1));
        row.CPS = qint32(query.value<double>(2));
        row.LotNum = qint16(query.value<qint32>(3));
        row.ReplicateTime = times.shown(query.value<QString>(4));
        row.MeanCPS = query.value<double>(5);
        row.CV = query.value<double>(6);
        row.OmittedReplicate = quint8(query.value<qint32>(7));
        row.AdjustorNumber = qint32(query.value<double>(8));
        row.AdjustorNumberAlt = qint32(row.MeanCPS);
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
