/*
 * Stores one finished adjustor sample into its kit lot's waiting adjustment. Once every adjustor
 * level of the lot has a sample, it computes the curve from each level's newest replicates,
 * completes that history, updates the kit lot and returns its status as read back.
 * AdjustmentStatements builds each statement once per call. Each of its methods binds, runs, reads
 * and finishes one statement. StoreAdjustment calls them in a fixed order: adjustor, kit, levels,
 * waiting history, level, newest replicates, then complete, updateKit and kitStatus.
 */
#include "platform/store/run/RunJudgement.h"

#include "components/InstrumentRun.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoredTime.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/RunJudgementInput.h"
#include "platform/store/run/RunJudgementTables.h"
#include "platform/store/run/SampleTables.h"
#include "rules/AdjustmentCurve.h"
#include "rules/KitStanding.h"

#include <optional>

// An adjustment collects its levels in a history of status Waiting, one per kit lot: each
// adjustor sample adds its level there, and once every level of the adjustor lot is in, the
// newest sample of each level makes the curve. A level measured again before that replaces
// the earlier reading in the curve; both stay in the history. An adjustor result that ended in
// an error adds nothing.

namespace History = AdjustmentHistoriesTable;
namespace KitState = KitLotStateColumns;

namespace {

// Filled from m_adjustor's columns in select order. kitId is the kit lot's key and lot is the
// adjustor lot. kitLotNumber is the lot number that a result's KitLot must match, and testName
// finds the result.
struct AdjustorDefinition
{
    qint32 kitId = 0;
    qint32 lot = 0;
    qint32 kitLotNumber = 0;
    QString testName;
    double targetValue = 0;
    double targetCPS = 0;
};

// Read by kit(). When the kit lot has no row, every field keeps its zero or empty default.
struct KitLotState
{
    AdjustmentLimits limits;
    double intercept = 0;
    QString expiration;
    qint32 adjustmentDays = 0;
};

// The expiration is an ISO date string, compared with the local date of `time`. A string that does
// not parse reaches KitExpired as an invalid QDate.
bool ExpiredAt(const QString &expiration, const QDateTime &time)
{
    return KitExpired(QDate::fromString(expiration, Qt::ISODate), time.toLocalTime().date());
}

// Where the result of the adjustor's test is in the sample; raises when there is none or it
// names another kit lot.
qsizetype AdjustorResultIndex(const FinishedSample &sample, const AdjustorDefinition &adjustor)
{
    // The first result naming the adjustor's test decides. Later results of the same test are not
    // looked at.
    for (qsizetype index = 0; index < sample.Results.size(); ++index) {
        const FinishedResult &result = sample.Results.at(index);
        if (result.TestName != adjustor.testName)
            continue;
        // No kit lot (0) is that of a test no pack gave, which adjusts nothing.
        if (result.KitLot != 0 && result.KitLot != adjustor.kitLotNumber)
            StoreError::Raise(InstrumentRunError::UnknownKit,
                              QStringLiteral("The adjustor of sample %1 belongs to kit lot %2 of"
                                             " %3, but its result names kit lot %4.")
                                  .arg(sample.SampleID)
                                  .arg(adjustor.kitLotNumber)
                                  .arg(adjustor.testName)
                                  .arg(result.KitLot));
        return index;
    }
    // Reached only when no result names the test at all.
    StoreError::Raise(InstrumentRunError::InvalidValue,
                      QStringLiteral("Adjustor sample %1 holds no result of its test %2.")
                          .arg(sample.SampleID)
                          .arg(adjustor.testName));
}

// Holds one SqlQuery per statement and lives for a single StoreAdjustment call. Each method
// finishes its query before returning. adjustor() also does so before it raises.
class AdjustmentStatements
{
public:
    // Each QString::arg call fills the lowest-numbered placeholders still left, with at most nine
    // strings per call, so longer statements take a second call. In m_adjustor the first call
    // fills %1 to %9, with %1 used twice. The second call fills %10 with TestsTable::Name, %11
    // with TestsTable::Id, %12 with KitLotsTable::TestsId and %13 with AdjustorsTable::Id.
    // m_newestReplicates reads the level row with the highest key for the history and adjustor,
    // which the method takes as the newest.
    explicit AdjustmentStatements(const Database &database)
        : m_adjustor(database,
                     QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7"
                                    " JOIN %8 ON %9 = %1 JOIN %10 ON %11 = %12"
                                    " WHERE %13 = :adjustor")
                         .arg(AdjustorsTable::KitLotsId, AdjustorsTable::Lot,
                              KitLotsTable::LotNumber, TestsTable::TestName,
                              AdjustorTargetColumns::TargetValue, AdjustorTargetColumns::TargetCPS,
                              AdjustorsTable::Name, KitLotsTable::Name, KitLotsTable::Id)
                         .arg(TestsTable::Name, TestsTable::Id, KitLotsTable::TestsId,
                              AdjustorsTable::Id)),
          m_levels(database, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :kit AND %5 = :lot"
                                            " ORDER BY %6")
                                 .arg(AdjustorsTable::Id, AdjustorTargetColumns::TargetValue,
                                      AdjustorsTable::Name, AdjustorsTable::KitLotsId,
                                      AdjustorsTable::Lot, AdjustorsTable::Level)),
          m_kit(database,
                QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9"
                               " WHERE %10 = :kit")
                    .arg(KitState::SlopeLimitLow, KitState::SlopeLimitHigh,
                         KitState::InterceptLimit, KitState::CVLimit, KitState::MinReplicates,
                         KitState::Intercept, KitState::Expiration, KitState::AdjustmentDays,
                         KitLotsTable::Name)
                    .arg(KitLotsTable::Id)),
          m_waiting(database, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :kit AND %4 = :status")
                                  .arg(History::Id, History::Name, History::KitLotsId,
                                       History::CalibrationStatus)),
          m_newWaiting(database, QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5)"
                                                " VALUES (:kit, :time, :status, :levels)"
                                                " RETURNING %6")
                                     .arg(History::Name, History::KitLotsId,
                                          History::CalibrationDate, History::CalibrationStatus,
                                          History::NumOfCalibrators, History::Id)),
          m_addLevel(database,
                     QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10)"
                                    " VALUES (:history, :adjustor, :sample, :result, :value,"
                                    " :cps, :mean, :cv, :omitted) RETURNING %11")
                         .arg(AdjustmentLevelsTable::Name,
                              AdjustmentLevelsTable::AdjustmentHistoriesId,
                              AdjustmentLevelsTable::AdjustorsId, AdjustmentLevelsTable::SamplesId,
                              AdjustmentLevelsTable::ResultsId, AdjustmentLevelsTable::TargetValue,
                              AdjustmentLevelsTable::TargetCPS, AdjustmentLevelsTable::MeanCPS,
                              AdjustmentLevelsTable::CV)
                         .arg(AdjustmentLevelsTable::OmittedReplicate, AdjustmentLevelsTable::Id)),
          m_linkSample(database, QStringLiteral("UPDATE %1 SET %2 = :history WHERE %3 = :sample")
                                     .arg(AdjustorSamplesTable::Name,
                                          AdjustorSamplesTable::AdjustmentHistoriesId,
                                          AdjustorSamplesTable::SamplesId)),
          m_addReplicate(database, QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5)"
                                                  " VALUES (:level, :number, :cps, :time)")
                                       .arg(AdjustmentReplicatesTable::Name,
                                            AdjustmentReplicatesTable::AdjustmentLevelsId,
                                            AdjustmentReplicatesTable::ReplicateNum,
                                            AdjustmentReplicatesTable::CPS,
                                            AdjustmentReplicatesTable::ReplicateTime)),
          m_newestReplicates(
              database,
              QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (SELECT MAX(%4) FROM %5"
                             " WHERE %6 = :history AND %7 = :adjustor) ORDER BY %8")
                  .arg(AdjustmentReplicatesTable::CPS, AdjustmentReplicatesTable::Name,
                       AdjustmentReplicatesTable::AdjustmentLevelsId, AdjustmentLevelsTable::Id,
                       AdjustmentLevelsTable::Name, AdjustmentLevelsTable::AdjustmentHistoriesId,
                       AdjustmentLevelsTable::AdjustorsId,
                       AdjustmentReplicatesTable::ReplicateNum)),
          m_complete(database,
                     QStringLiteral("UPDATE %1 SET %2 = :time, %3 = :status, %4 = :slope,"
                                    " %5 = :intercept, %6 = :levels, %7 = :slopeLow,"
                                    " %8 = :slopeHigh, %9 = :interceptLimit, %10 = :cvLimit"
                                    " WHERE %11 = :history")
                         .arg(History::Name, History::CalibrationDate, History::CalibrationStatus,
                              History::Slope, History::Intercept, History::NumOfCalibrators,
                              History::SlopeLimitLow, History::SlopeLimitHigh,
                              History::InterceptLimit)
                         .arg(History::CVLimit, History::Id)),
          m_adjustKit(database,
                      QStringLiteral("UPDATE %1 SET %2 = :status, %3 = :slope, %4 = :intercept,"
                                     " %5 = :last, %6 = :due WHERE %7 = :kit")
                          .arg(KitLotsTable::Name, KitState::StatusMode, KitState::Slope,
                               KitState::Intercept, KitState::LastAdjustment,
                               KitState::AdjustmentDue, KitLotsTable::Id)),
          m_failKit(database, QStringLiteral("UPDATE %1 SET %2 = :status WHERE %3 = :kit")
                                  .arg(KitLotsTable::Name, KitState::StatusMode, KitLotsTable::Id)),
          m_kitStatus(database, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = :kit")
                                    .arg(KitState::LastAdjustment, KitState::AdjustmentDue,
                                         KitState::StatusMode, KitState::Expiration,
                                         KitLotsTable::Name, KitLotsTable::Id))
    {}

    // Finds the adjustor by sample.AdjustorsID. A key that the catalogue does not hold raises
    // UnknownKit.
    AdjustorDefinition adjustor(const FinishedSample &sample)
    {
        m_adjustor.bind(QStringLiteral(":adjustor"), sample.AdjustorsID).exec();
        if (!m_adjustor.next()) {
            // Finished before raising, so the statement is not left mid-read when the error leaves
            // the method.
            m_adjustor.finish();
            StoreError::Raise(InstrumentRunError::UnknownKit,
                              QStringLiteral("Sample %1 names adjustor %2, which the catalogue"
                                             " does not hold.")
                                  .arg(sample.SampleID)
                                  .arg(sample.AdjustorsID));
        }
        // The value indices follow the select columns: kit lot key, lot, lot number, test name,
        // target value, target CPS.
        const AdjustorDefinition definition{
            m_adjustor.value<qint32>(0),  m_adjustor.value<qint32>(1), m_adjustor.value<qint32>(2),
            m_adjustor.value<QString>(3), m_adjustor.value<double>(4), m_adjustor.value<double>(5)};
        m_adjustor.finish();
        return definition;
    }

    // The adjustor levels of the kit lot's adjustor lot: their keys and target values.
    QList<std::pair<qint32, double>> levels(const AdjustorDefinition &adjustor)
    {
        // Every adjustor of the same kit lot and lot, ordered by level, ascending. The sample's
        // own adjustor is always among them, since it carries that kit lot and lot.
        m_levels.bind(QStringLiteral(":kit"), adjustor.kitId)
            .bind(QStringLiteral(":lot"), adjustor.lot)
            .exec();
        QList<std::pair<qint32, double>> levels;
        while (m_levels.next())
            levels.append({m_levels.value<qint32>(0), m_levels.value<double>(1)});
        m_levels.finish();
        return levels;
    }

    KitLotState kit(qint32 kitId)
    {
        m_kit.bind(QStringLiteral(":kit"), kitId).exec();
        KitLotState state;
        if (m_kit.next()) {
            // The limits take the first five columns in select order, the last of them the minimum
            // replicate count.
            state.limits = {m_kit.value<double>(0), m_kit.value<double>(1), m_kit.value<double>(2),
                            m_kit.value<double>(3), m_kit.value<qint32>(4)};
            state.intercept = m_kit.value<double>(5);
            state.expiration = m_kit.value<QString>(6);
            state.adjustmentDays = m_kit.value<qint32>(7);
        }
        m_kit.finish();
        return state;
    }

    // The kit lot's waiting adjustment, made when there is none.
    qint32 waitingAdjustment(qint32 kitId, const QDateTime &time, qint32 levelCount)
    {
        // Only the first waiting row found is used. levelCount is stored only when a new history
        // is made here. A history that already exists keeps the count it was made with.
        m_waiting.bind(QStringLiteral(":kit"), kitId)
            .bind(QStringLiteral(":status"), AdjustmentStatus::Waiting)
            .exec();
        const qint32 existing = m_waiting.next() ? m_waiting.value<qint32>(0) : 0;
        m_waiting.finish();
        if (existing != 0)
            return existing;
        // The new history is dated at the sample's measuring time, and its key is returned.
        m_newWaiting.bind(QStringLiteral(":kit"), kitId)
            .bind(QStringLiteral(":time"), StoredTime(time))
            .bind(QStringLiteral(":status"), AdjustmentStatus::Waiting)
            .bind(QStringLiteral(":levels"), levelCount);
        return InsertReturningKey(m_newWaiting);
    }

    void addLevel(qint32 history, qint32 adjustorId, const AdjustorDefinition &adjustor,
                  qint32 sampleKey, qint32 resultKey, const QList<double> &replicates,
                  const LevelSummary &summary, const QDateTime &time)
    {
        // The level copies the adjustor's target value and target CPS, so it keeps them even if
        // the catalogue changes later.
        m_addLevel.bind(QStringLiteral(":history"), history)
            .bind(QStringLiteral(":adjustor"), adjustorId)
            .bind(QStringLiteral(":sample"), sampleKey)
            .bind(QStringLiteral(":result"), resultKey)
            .bind(QStringLiteral(":value"), adjustor.targetValue)
            .bind(QStringLiteral(":cps"), adjustor.targetCPS)
            .bind(QStringLiteral(":mean"), summary.MeanCPS)
            .bind(QStringLiteral(":cv"), summary.CV)
            .bind(QStringLiteral(":omitted"), summary.OmittedReplicate);
        const qint32 level = InsertReturningKey(m_addLevel);
        // Ties the adjustor sample to this history. A sample with no AdjustorSamples row updates
        // nothing.
        m_linkSample.bind(QStringLiteral(":history"), history)
            .bind(QStringLiteral(":sample"), sampleKey)
            .exec();
        // One row per reading, numbered from 1 and all stamped with the same time: three readings
        // give numbers 1, 2 and 3.
        for (qsizetype index = 0; index < replicates.size(); ++index) {
            m_addReplicate.bind(QStringLiteral(":level"), level)
                .bind(QStringLiteral(":number"), qint32(index + 1))
                .bind(QStringLiteral(":cps"), replicates.at(index))
                .bind(QStringLiteral(":time"), StoredTime(time))
                .exec();
        }
    }

    // The replicates of the level's newest sample in the adjustment; empty when it has none.
    QList<double> newestReplicates(qint32 history, qint32 adjustorId)
    {
        // Ordering by ReplicateNum returns the readings in the order addLevel stored them.
        m_newestReplicates.bind(QStringLiteral(":history"), history)
            .bind(QStringLiteral(":adjustor"), adjustorId)
            .exec();
        QList<double> replicates;
        while (m_newestReplicates.next())
            replicates.append(m_newestReplicates.value<double>(0));
        m_newestReplicates.finish();
        return replicates;
    }

    // Writes the outcome together with the limits it was judged against. The level count comes
    // from outcome.Levels. Once the written status is not Waiting, waitingAdjustment no longer
    // finds this history, and the next adjustor sample of the kit lot opens a new one.
    void complete(qint32 history, const AdjustmentOutcome &outcome, const QDateTime &time,
                  const AdjustmentLimits &limits)
    {
        m_complete.bind(QStringLiteral(":history"), history)
            .bind(QStringLiteral(":time"), StoredTime(time))
            .bind(QStringLiteral(":status"), outcome.Status)
            .bind(QStringLiteral(":slope"), outcome.Slope)
            .bind(QStringLiteral(":intercept"), outcome.Intercept)
            .bind(QStringLiteral(":levels"), qint32(outcome.Levels.size()))
            .bind(QStringLiteral(":slopeLow"), limits.SlopeLow)
            .bind(QStringLiteral(":slopeHigh"), limits.SlopeHigh)
            .bind(QStringLiteral(":interceptLimit"), limits.InterceptLimit)
            .bind(QStringLiteral(":cvLimit"), limits.CVLimit)
            .exec();
    }

    // A passed adjustment gives the kit its curve until the due date; a failed one keeps the
    // earlier curve and dates and only marks the kit.
    void updateKit(qint32 kitId, const AdjustmentOutcome &outcome, const QDateTime &time,
                   qint32 adjustmentDays)
    {
        if (outcome.KitStatusMode != KitStatusMode::Adjusted) {
            m_failKit.bind(QStringLiteral(":kit"), kitId)
                .bind(QStringLiteral(":status"), outcome.KitStatusMode)
                .exec();
            return;
        }
        // The due moment is `time` plus adjustmentDays at the same clock time: 30 days gives 30
        // days after the measuring time. With the zero of a missing kit row, the adjustment falls
        // due at once.
        m_adjustKit.bind(QStringLiteral(":kit"), kitId)
            .bind(QStringLiteral(":status"), outcome.KitStatusMode)
            .bind(QStringLiteral(":slope"), outcome.Slope)
            .bind(QStringLiteral(":intercept"), outcome.Intercept)
            .bind(QStringLiteral(":last"), StoredTime(time))
            .bind(QStringLiteral(":due"), StoredTime(time.addDays(adjustmentDays)))
            .exec();
    }

    // Read back after updateKit, so the record shows what was written. With no row, only KitID is
    // set. An empty or unparsable expiration leaves KitExpiration at its default. A valid one
    // becomes the start of that day.
    KitStatusRecord kitStatus(qint32 kitId)
    {
        m_kitStatus.bind(QStringLiteral(":kit"), kitId).exec();
        KitStatusRecord record;
        record.KitID = kitId;
        if (m_kitStatus.next()) {
            record.LastAdjustment = ReadStoredTime(m_kitStatus.value<QString>(0));
            record.AdjustmentDue = ReadStoredTime(m_kitStatus.value<QString>(1));
            record.StatusMode = m_kitStatus.value<qint32>(2);
            const QDate expiration = QDate::fromString(m_kitStatus.value<QString>(3), Qt::ISODate);
            if (expiration.isValid())
                record.KitExpiration = expiration.startOfDay();
        }
        m_kitStatus.finish();
        return record;
    }

private:
    SqlQuery m_adjustor;
    SqlQuery m_levels;
    SqlQuery m_kit;
    SqlQuery m_waiting;
    SqlQuery m_newWaiting;
    SqlQuery m_addLevel;
    SqlQuery m_linkSample;
    SqlQuery m_addReplicate;
    SqlQuery m_newestReplicates;
    SqlQuery m_complete;
    SqlQuery m_adjustKit;
    SqlQuery m_failKit;
    SqlQuery m_kitStatus;
};

} // namespace

std::optional<KitStatusRecord> StoreAdjustment(const Database &database, qint32 lSampleKey,
                                               const FinishedSample &sample,
                                               const QList<qint32> &resultKeys)
{
    // resultKeys runs in step with sample.Results: the adjustor's result has its key at the same
    // index.
    RequireResultKeys(sample, resultKeys);
    AdjustmentStatements statements(database);
    const AdjustorDefinition adjustor = statements.adjustor(sample);
    const qsizetype index = AdjustorResultIndex(sample, adjustor);
    const FinishedResult &result = sample.Results.at(index);
    // A result below Finished returns before anything is written, so it opens no history and adds
    // no level.
    if (result.Status < RunStatus::Finished)
        return std::nullopt;

    const KitLotState kit = statements.kit(adjustor.kitId);
    const QList<std::pair<qint32, double>> levels = statements.levels(adjustor);
    // This one moment dates the history, the level, the replicates, the expiry check and the due
    // date.
    const QDateTime time = MeasuredAt(result.ResultTime, sample.TimeRead);
    const qint32 history =
        statements.waitingAdjustment(adjustor.kitId, time, qint32(levels.size()));
    // A result without a replicate list counts as a single reading of its CPS. This way a level
    // never stores zero readings.
    const QList<double> replicates =
        result.Replicates.isEmpty() ? QList<double>{result.CPS} : result.Replicates;
    // The level's mean, CV and omitted replicate are summarised against the kit lot's CV limit.
    statements.addLevel(history, sample.AdjustorsID, adjustor, lSampleKey, resultKeys.at(index),
                        replicates, SummariseLevel(replicates, kit.limits.CVLimit), time);

    QList<AdjustorReadings> readings;
    // Goes through the lot's levels in level order, so readings follow it. For a lot of three
    // levels with samples only for levels 1 and 2, level 3 comes back empty. The call then returns
    // with the history still Waiting and the two levels kept, and a later level 3 sample completes
    // it. The level just added always has readings.
    for (const auto &[adjustorId, targetValue] : levels) {
        QList<double> levelReplicates = statements.newestReplicates(history, adjustorId);
        if (levelReplicates.isEmpty())
            return std::nullopt;
        readings.append({targetValue, std::move(levelReplicates)});
    }
    // Expiry is judged at the measuring time, not at the time of storing.
    const AdjustmentOutcome outcome =
        ComputeAdjustment(readings, kit.limits, kit.intercept, ExpiredAt(kit.expiration, time));
    statements.complete(history, outcome, time, kit.limits);
    statements.updateKit(adjustor.kitId, outcome, time, kit.adjustmentDays);
    return statements.kitStatus(adjustor.kitId);
}
