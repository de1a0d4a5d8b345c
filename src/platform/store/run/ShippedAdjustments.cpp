/*
 * Writes a complete adjustment history for each kit lot that is marked adjusted, has a last
 * adjustment time and has no complete history yet. AdjustedKitsWithoutAdjustment picks those kits
 * with their curve and limits. LevelsOf reads the levels of each kit's newest adjustor lot.
 * AdjustmentRows then turns one kit and its levels into one history row, one level row per level
 * and one replicate row per replicate. The replicate counts come from ReplicatesAbout, with a
 * spread from SpreadOf that varies by kit and level. Their mean and CV come from DescribeCounts.
 */
#include "platform/store/run/ShippedAdjustments.h"

#include "platform/store/SqlQuery.h"
#include "rules/AdjustmentCurve.h"

#include <QList>
#include <algorithm>

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

// Complete is the history status that counts as a complete adjustment, and KitAdjusted is the kit
// status mode that marks a kit adjusted. They sit in different columns and are kept apart even
// though their values match.
constexpr qint32 Complete = 10;
constexpr qint32 KitAdjusted = 10;
// Replicates a level is read in, unless the kit asks for more.
constexpr qint32 LevelReplicates = 3;

// Rows are built by aggregate initialisation, so the field order must match the column order of
// the query in AdjustedKitsWithoutAdjustment.
struct ShippedKit
{
    qint32 id = 0;
    QString adjustedAt; // as the kit lot keeps it
    double slope = 0;
    double intercept = 0;
    double slopeLow = 0;
    double slopeHigh = 0;
    double interceptLimit = 0;
    double cvLimit = 0;
    // The kit's minimum replicates; write never uses fewer than LevelReplicates, so a zero here
    // still gives three.
    qint32 replicates = 0;
};

// The key, target value and target counts are copied unchanged into the level row; only the
// measured counts are made up.
struct AdjustorLevel
{
    qint32 id = 0;
    double targetValue = 0;
    double targetCPS = 0;
};

// Kits that have only incomplete histories still qualify. Once write has added a complete history
// for a kit, the NOT EXISTS leaves it out, so a second run adds nothing for it.
QList<ShippedKit> AdjustedKitsWithoutAdjustment(const Database &database)
{
    SqlQuery query(database,
                   QStringLiteral("SELECT KitLots_ID, KitLots_LastAdjustment, KitLots_Slope,"
                                  " KitLots_Intercept, KitLots_SlopeLimitLow,"
                                  " KitLots_SlopeLimitHigh, KitLots_InterceptLimit,"
                                  " KitLots_CVLimit, KitLots_MinReplicates FROM KitLots"
                                  " WHERE KitLots_StatusMode = :adjusted"
                                  " AND KitLots_LastAdjustment <> '' AND NOT EXISTS"
                                  " (SELECT 1 FROM AdjustmentHistories"
                                  " WHERE AdjHist_KitLotsID = KitLots_ID"
                                  " AND AdjHist_CalibrationStatus = :complete)"
                                  " ORDER BY KitLots_ID"));
    query.bind(QStringLiteral(":adjusted"), KitAdjusted)
        .bind(QStringLiteral(":complete"), Complete)
        .exec();
    QList<ShippedKit> kits;
    while (query.next())
        kits.append({query.value<qint32>(0), query.value<QString>(1), query.value<double>(2),
                     query.value<double>(3), query.value<double>(4), query.value<double>(5),
                     query.value<double>(6), query.value<double>(7), query.value<qint32>(8)});
    return kits;
}

// The levels of the kit's newest adjustor lot, low first.
QList<AdjustorLevel> LevelsOf(const Database &database, qint32 kitId)
{
    // The subquery takes the lot of the kit's adjustor row with the highest id. Every level of
    // that lot is then returned. With no adjustors the subquery is NULL, the comparison matches
    // nothing, and the list is empty.
    SqlQuery query(database, QStringLiteral("SELECT Adjustors_ID, Adjustors_TargetValue,"
                                            " Adjustors_TargetCPS FROM Adjustors"
                                            " WHERE Adjustors_KitLotsID = :kit"
                                            " AND Adjustors_Lot = (SELECT Adjustors_Lot"
                                            " FROM Adjustors WHERE Adjustors_KitLotsID = :same"
                                            " ORDER BY Adjustors_ID DESC LIMIT 1)"
                                            " ORDER BY Adjustors_Level"));
    // The statement names the kit twice, so it is bound under two placeholder names.
    query.bind(QStringLiteral(":kit"), kitId).bind(QStringLiteral(":same"), kitId).exec();
    QList<AdjustorLevel> levels;
    while (query.next())
        levels.append({query.value<qint32>(0), query.value<double>(1), query.value<double>(2)});
    return levels;
}

// Replicates whose mean is the counts: pairs the spread (a share of the counts) below and above
// them, and the counts themselves for an odd number.
QList<double> ReplicatesAbout(double counts, qint32 count, double spread)
{
    // Every pair cancels about the counts, so the mean stays the counts. Example with counts 1000
    // and spread 0.01: four replicates give 990, 1010, 980 and 1020. write always asks for at
    // least three replicates.
    QList<double> replicates;
    for (qint32 pair = 0; pair < count / 2; ++pair) {
        const double away = spread * (1 + pair);
        replicates.append(counts * (1 - away));
        replicates.append(counts * (1 + away));
    }
    // Inserting at 1 puts the centre value between the first low and high. Three replicates about
    // 1000 with spread 0.01 give 990, 1000, 1010.
    if (count % 2 != 0)
        replicates.insert(1, counts);
    return replicates;
}

// A spread of 0.6 to 1.2 % that differs from kit to kit and level to level, as readings do.
double SpreadOf(qint32 kitId, qsizetype level)
{
    // The remainder runs 0 to 6, so the spread runs 6 to 12 thousandths. Kit 1 at level 0 gives (6
    // + 3) / 1000 = 0.009; kit 2 at level 1 gives (6 + 7 % 7) / 1000 = 0.006.
    return (6 + (kitId * 3 + qint32(level)) % 7) / 1000.0;
}

// The three insert statements are prepared once and reused for every kit. Within a kit the order
// is fixed, because each level needs the history key and each replicate needs the level key from
// the insert before it.
class AdjustmentRows
{
public:
    explicit AdjustmentRows(const Database &database)
        : m_history(database,
                    QStringLiteral("INSERT INTO AdjustmentHistories (AdjHist_KitLotsID,"
                                   " AdjHist_CalibrationDate, AdjHist_CalibrationStatus,"
                                   " AdjHist_Slope, AdjHist_Intercept, AdjHist_NumOfCalibrators,"
                                   " AdjHist_SlopeLimitLow, AdjHist_SlopeLimitHigh,"
                                   " AdjHist_InterceptLimit, AdjHist_CVLimit) VALUES (:kit,"
                                   " :time, :status, :slope, :intercept, :levels, :slopeLow,"
                                   " :slopeHigh, :interceptLimit, :cvLimit) RETURNING AdjHist_ID")),
          m_level(database,
                  QStringLiteral("INSERT INTO AdjustmentLevels (AL_AdjustmentHistoriesID,"
                                 " AL_AdjustorsID, AL_SamplesID, AL_ResultsID, AL_TargetValue,"
                                 " AL_TargetCPS, AL_MeanCPS, AL_CV, AL_OmittedReplicate)"
                                 " VALUES (:history, :adjustor, 0, 0, :value, :cps, :mean, :cv,"
                                 " 0) RETURNING AL_ID")),
          m_replicate(database, QStringLiteral("INSERT INTO AdjustmentReplicates"
                                               " (AdjRep_AdjustmentLevelsID, AdjRep_ReplicateNum,"
                                               " AdjRep_CPS, AdjRep_ReplicateTime)"
                                               " VALUES (:level, :number, :cps, :time)"))
    {}

    void write(const ShippedKit &kit, const QList<AdjustorLevel> &levels)
    {
        m_history.bind(QStringLiteral(":kit"), kit.id)
            .bind(QStringLiteral(":time"), kit.adjustedAt)
            .bind(QStringLiteral(":status"), Complete)
            .bind(QStringLiteral(":slope"), kit.slope)
            .bind(QStringLiteral(":intercept"), kit.intercept)
            .bind(QStringLiteral(":levels"), qint32(levels.size()))
            .bind(QStringLiteral(":slopeLow"), kit.slopeLow)
            .bind(QStringLiteral(":slopeHigh"), kit.slopeHigh)
            .bind(QStringLiteral(":interceptLimit"), kit.interceptLimit)
            .bind(QStringLiteral(":cvLimit"), kit.cvLimit);
        // The history goes in first because its returned key is what every level row below points
        // to.
        const qint32 history = InsertReturningKey(m_history);
        // More replicates than three only when the kit's own minimum asks for them.
        const qint32 replicateCount = std::max(LevelReplicates, kit.replicates);
        for (qsizetype index = 0; index < levels.size(); ++index) {
            const AdjustorLevel &level = levels.at(index);
            // The level's counts on the kit's own curve: slope 2, intercept 50 and target 100 put
            // the replicates about 250, so recomputing the curve from them gives the kit's slope
            // and intercept back.
            const QList<double> replicates =
                ReplicatesAbout(kit.slope * level.targetValue + kit.intercept, replicateCount,
                                SpreadOf(kit.id, index));
            // The mean and CV on the level row are taken from the very replicates written below,
            // so the sheet's figures agree with its replicates.
            const MeanAndCV read = DescribeCounts(replicates);
            m_level.bind(QStringLiteral(":history"), history)
                .bind(QStringLiteral(":adjustor"), level.id)
                .bind(QStringLiteral(":value"), level.targetValue)
                .bind(QStringLiteral(":cps"), level.targetCPS)
                .bind(QStringLiteral(":mean"), read.mean)
                .bind(QStringLiteral(":cv"), read.cv);
            // Replicates are numbered from 1 and stamped with the kit's adjustment time, the same
            // time as the history row.
            const qint32 levelKey = InsertReturningKey(m_level);
            for (qsizetype number = 0; number < replicates.size(); ++number)
                m_replicate.bind(QStringLiteral(":level"), levelKey)
                    .bind(QStringLiteral(":number"), qint32(number + 1))
                    .bind(QStringLiteral(":cps"), replicates.at(number))
                    .bind(QStringLiteral(":time"), kit.adjustedAt)
                    .exec();
        }
    }

private:
    SqlQuery m_history;
    SqlQuery m_level;
    SqlQuery m_replicate;
};

} // namespace

// All qualifying kits are read into a list before any insert, so the new histories cannot change
// the set being walked.
void WriteShippedAdjustments(const Database &database)
{
    AdjustmentRows rows(database);
    for (const ShippedKit &kit : AdjustedKitsWithoutAdjustment(database)) {
        const QList<AdjustorLevel> levels = LevelsOf(database, kit.id);
        // A kit with no adjustor levels gets no history at all, and stays a candidate on a later
        // run.
        if (!levels.isEmpty())
            rows.write(kit, levels);
    }
}
