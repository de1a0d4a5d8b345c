/*
 * Writes a finished sample into the results tables through insert statements prepared once per
 * object. It stores one Samples row, one row in the table of its kind, one row per result, and one
 * row per active ratio whose two tests the sample ran. insertSample returns the sample key the
 * other inserts refer to, and insertResults returns the result keys in result order, which
 * insertRatios needs, so the calls must come in that order. holds lets a caller check whether a
 * sample with the same read time, sample ID and entry is already stored. Every statement is bound
 * through column-name placeholders built by Param.
 */
#include "platform/store/run/SampleRows.h"

#include "components/InstrumentRun.h"
#include "components/WorklistData.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/FinishedSampleCheck.h"
#include "platform/store/run/RunJudgementTables.h"
#include "platform/store/run/SampleTables.h"
#include "rules/AdjustmentCurve.h"
#include "rules/RatioValue.h"
#include "rules/ResultText.h"

#include <QStringList>
#include <initializer_list>

namespace {

// A column's placeholder is its name after a colon.
QString Param(QLatin1String column)
{
    // Example: a column named X gets the placeholder :X, which is how InsertStatement and the bind
    // calls agree on names.
    return QLatin1Char(':') + column;
}

// Example: table T with columns {A, B} and returning Id gives "INSERT INTO T (A, B) VALUES (:A,
// :B) RETURNING Id". When returning is empty, nothing is appended.
QString InsertStatement(QLatin1String table, std::initializer_list<QLatin1String> columns,
                        QLatin1String returning = {})
{
    QStringList names;
    QStringList params;
    for (const QLatin1String column : columns) {
        names.append(column);
        params.append(Param(column));
    }
    QString statement =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, names.join(QLatin1String(", ")), params.join(QLatin1String(", ")));
    if (!returning.isEmpty())
        statement += QStringLiteral(" RETURNING ") + returning;
    return statement;
}

QString StoredTime(const QDateTime &time)
{
    // Times are stored as UTC ISO text with milliseconds. holds compares read times as this text,
    // so both the check and the insert must format them here.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// An active ratio and the unit factors its members are shown with.
struct RatioDefinition
{
    qint32 id = 0;
    qint32 numeratorTest = 0;
    qint32 denominatorTest = 0;
    // Each member's unit factor, passed to ShownMember to convert the stored value before the
    // ratio is taken.
    double numeratorFactor = 0;
    double denominatorFactor = 0;
    // The units each member is shown in.
    QString numeratorUnits;
    QString denominatorUnits;
};

} // namespace

// m_activeRatios joins Tests twice, as first for the numerator and second for the denominator. Its
// columns are the ratio key, both test keys, both unit factors, then each member's current unit
// and assay type, and insertRatios reads them in that order. Only ratios marked Active = 1 are
// read, ordered by key.
SampleRows::SampleRows(const Database &database)
    : m_held(database, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = :read"
                                      " AND %3 = :sample AND %4 = :entry)")
                           .arg(SamplesTable::Name, SamplesTable::TimeRead, SamplesTable::SampleID,
                                SamplesTable::WorklistId)),
      m_sample(database, InsertStatement(SamplesTable::Name,
                                         {SamplesTable::SampleID, SamplesTable::Kind,
                                          SamplesTable::WorklistId, SamplesTable::Status,
                                          SamplesTable::CupNum, SamplesTable::TimeRead},
                                         SamplesTable::Id)),
      m_patient(database,
                InsertStatement(PatientSamplesTable::Name,
                                {PatientSamplesTable::SamplesId, PatientSamplesTable::AccNum,
                                 PatientSamplesTable::LastName, PatientSamplesTable::FirstName,
                                 PatientSamplesTable::Identifier, PatientSamplesTable::Sex,
                                 PatientSamplesTable::Birthdate, PatientSamplesTable::PhysicianName,
                                 PatientSamplesTable::Comments})),
      m_control(
          database,
          InsertStatement(ControlSamplesTable::Name,
                          {ControlSamplesTable::SamplesId, ControlSamplesTable::ControlsId,
                           ControlSamplesTable::ControlName, ControlSamplesTable::ControlLot,
                           ControlSamplesTable::ControlSource, ControlSamplesTable::ControlLevel,
                           ControlSamplesTable::Expiration})),
      m_adjustor(
          database,
          InsertStatement(AdjustorSamplesTable::Name,
                          {AdjustorSamplesTable::SamplesId, AdjustorSamplesTable::AdjustorsId,
                           AdjustorSamplesTable::TestName, AdjustorSamplesTable::KitLot,
                           AdjustorSamplesTable::AdjustorLot, AdjustorSamplesTable::AdjustorLevel,
                           AdjustorSamplesTable::AdjustorCPS, AdjustorSamplesTable::MeanCPS,
                           AdjustorSamplesTable::CV})),
      m_verifier(database,
                 InsertStatement(VerifierSamplesTable::Name,
                                 {VerifierSamplesTable::SamplesId, VerifierSamplesTable::AccNum,
                                  VerifierSamplesTable::VerifierLotNum,
                                  VerifierSamplesTable::VerifierLevel,
                                  VerifierSamplesTable::VerifierLowRange,
                                  VerifierSamplesTable::VerifierHighRange})),
      m_result(database,
               InsertStatement(ResultsTable::Name,
                               {ResultsTable::SamplesId, ResultsTable::Type, ResultsTable::TestsId,
                                ResultsTable::KitLotsId, ResultsTable::KitLot, ResultsTable::Status,
                                ResultsTable::Value, ResultsTable::CPS, ResultsTable::Dilution,
                                ResultsTable::ResultTime, ResultsTable::TimeCreated,
                                ResultsTable::Decimals, ResultsTable::RangeFactor,
                                ResultsTable::ExtraText, ResultsTable::PatRangesKey,
                                ResultsTable::CtlRangesKey},
                               ResultsTable::Id)),
      m_controlLimits(database,
                      QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %5"
                                     " WHERE %6 = :control AND %7 = :test AND %8 = :level")
                          .arg(QCLevelsTable::Id, QCLevelsTable::Name, TestsControlsTable::Name,
                               TestsControlsTable::Id, QCLevelsTable::TstCtlId,
                               TestsControlsTable::ControlsId, TestsControlsTable::TestsId,
                               QCLevelsTable::LevelNum)),
      m_activeRatios(
          database,
          QStringLiteral("SELECT %1, %2, %3, first.%4, second.%4, first.%9, first.%10,"
                         " second.%9, second.%10 FROM %5"
                         " JOIN %6 first ON first.%7 = %2 JOIN %6 second ON second.%7 = %3"
                         " WHERE %8 = 1 ORDER BY %1")
              .arg(RatioDefConfigTable::Id, RatioDefConfigTable::Test1Id,
                   RatioDefConfigTable::Test2Id, TestsTable::UnitFactor, RatioDefConfigTable::Name,
                   TestsTable::Name, TestsTable::Id, RatioDefConfigTable::Active,
                   TestsTable::CurrentUnit)
              .arg(TestsTable::AssayType)),
      m_ratio(database,
              InsertStatement(RatioResultsTable::Name,
                              {RatioResultsTable::SampleId, RatioResultsTable::RatioDefConfigId,
                               RatioResultsTable::NumeratorResultId,
                               RatioResultsTable::DenominatorResultId, RatioResultsTable::Status,
                               RatioResultsTable::Value}))
{}

bool SampleRows::holds(const FinishedSample &sample)
{
    m_held.bind(QStringLiteral(":read"), StoredTime(sample.TimeRead))
        .bind(QStringLiteral(":sample"), sample.SampleID)
        .bind(QStringLiteral(":entry"), sample.WorklistID)
        .exec();
    // held is true only when a row came back and its EXISTS value is true.
    const bool held = m_held.next() && m_held.value<bool>(0);
    m_held.finish();
    return held;
}

qint32 SampleRows::insertSample(const FinishedSample &sample, const CheckedSample &checked)
{
    using namespace SamplesTable;
    // Status is always stored as Finished, and the cup comes from the checked sample rather than
    // from the report.
    m_sample.bind(Param(SampleID), sample.SampleID)
        .bind(Param(Kind), sample.Kind)
        .bind(Param(WorklistId), sample.WorklistID)
        .bind(Param(Status), RunStatus::Finished)
        .bind(Param(CupNum), qint32(checked.cup))
        .bind(Param(TimeRead), StoredTime(sample.TimeRead));
    // The sample key must exist before the kind row is written, because that row refers to it.
    const qint32 key = InsertReturningKey(m_sample);
    insertKindRow(key, sample, checked);
    return key;
}

void SampleRows::insertKindRow(qint32 sampleKey, const FinishedSample &sample,
                               const CheckedSample &checked)
{
    // The default branch writes a verifier row for any kind other than patient, control or
    // adjustor.
    switch (sample.Kind) {
    case WorklistKind::Patient: {
        using namespace PatientSamplesTable;
        m_patient.bind(Param(SamplesId), sampleKey)
            .bind(Param(AccNum), checked.accession)
            .bind(Param(LastName), checked.lastName)
            .bind(Param(FirstName), checked.firstName)
            .bind(Param(Identifier), checked.identifier)
            .bind(Param(Sex), checked.sex)
            .bind(Param(Birthdate), checked.birthdate)
            .bind(Param(PhysicianName), checked.physicianName)
            .bind(Param(Comments), checked.comments)
            .exec();
        break;
    }
    case WorklistKind::Control: {
        using namespace ControlSamplesTable;
        m_control.bind(Param(SamplesId), sampleKey)
            .bind(Param(ControlsId), sample.ControlsID)
            .bind(Param(ControlName), checked.controlName)
            .bind(Param(ControlLot), checked.controlLot)
            .bind(Param(ControlSource), checked.controlSource)
            .bind(Param(ControlLevel), sample.ControlLevel)
            .bind(Param(Expiration), checked.controlExpiration)
            .exec();
        break;
    }
    case WorklistKind::Adjustor: {
        using namespace AdjustorSamplesTable;
        // Only the first result describes an adjustor sample, so the sample must have at least one
        // result.
        const FinishedResult &result = sample.Results.first();
        // An instrument that reports no replicates reports their mean as the CPS.
        const MeanAndCV spread = result.Replicates.isEmpty() ? MeanAndCV{result.CPS, 0}
                                                             : DescribeCounts(result.Replicates);
        m_adjustor.bind(Param(SamplesId), sampleKey)
            .bind(Param(AdjustorsId), sample.AdjustorsID)
            .bind(Param(TestName), checked.adjustorTest)
            .bind(Param(KitLot), checked.adjustorKitLot)
            .bind(Param(AdjustorLot), checked.adjustorLot)
            .bind(Param(AdjustorLevel), checked.adjustorLevel)
            .bind(Param(AdjustorCPS), result.CPS)
            .bind(Param(MeanCPS), spread.mean)
            .bind(Param(CV), spread.cv)
            .exec();
        break;
    }
    default: {
        using namespace VerifierSamplesTable;
        m_verifier.bind(Param(SamplesId), sampleKey)
            .bind(Param(AccNum), checked.accession)
            .bind(Param(VerifierLotNum), checked.verifierLot)
            .bind(Param(VerifierLevel), checked.verifierLevel)
            .bind(Param(VerifierLowRange), checked.verifierLow)
            .bind(Param(VerifierHighRange), checked.verifierHigh)
            .exec();
        break;
    }
    }
}

QList<qint32> SampleRows::insertResults(qint32 sampleKey, const FinishedSample &sample,
                                        const CheckedSample &checked)
{
    using namespace ResultsTable;
    // now is taken once, so every result of the sample gets the same TimeCreated.
    const QString now = StoredTime(QDateTime::currentDateTimeUtc());
    QList<qint32> keys;
    keys.reserve(sample.Results.size());
    for (qsizetype index = 0; index < sample.Results.size(); ++index) {
        const FinishedResult &result = sample.Results.at(index);
        // checked.results is read at the same index as sample.Results, so the two lists must have
        // the same length and order.
        const CheckedSample::Result &known = checked.results.at(index);
        // Only a status at or past Finished carries a value, and earlier statuses store NULL as
        // Value. CPS, dilution and times are stored either way.
        const bool hasValue = result.Status >= RunStatus::Finished;
        m_result.bind(Param(SamplesId), sampleKey)
            .bind(Param(Type), sample.Kind)
            .bind(Param(TestsId), known.testId)
            .bind(Param(KitLotsId),
                  known.kitLotId != 0 ? std::optional(known.kitLotId) : std::nullopt)
            .bind(Param(KitLot), result.KitLot)
            .bind(Param(Status), result.Status)
            .bind(Param(Value), hasValue ? std::optional(result.Value) : std::nullopt)
            .bind(Param(CPS), result.CPS)
            .bind(Param(Dilution), result.Dilution)
            .bind(Param(ResultTime), StoredTime(result.ResultTime))
            .bind(Param(TimeCreated), now)
            .bind(Param(Decimals), qint32(result.Decimals))
            .bind(Param(RangeFactor), result.RangeFactor)
            .bind(Param(ExtraText), result.ExtraText)
            .bind(Param(PatRangesKey), sample.Kind == WorklistKind::Patient ? known.testId : 0)
            .bind(Param(CtlRangesKey), sample.Kind == WorklistKind::Control
                                           ? controlLimitsKey(sample, known.testId)
                                           : 0);
        // Keys are appended in result order, so insertRatios can index them the same way as the
        // results.
        keys.append(InsertReturningKey(m_result));
    }
    return keys;
}

qint32 SampleRows::controlLimitsKey(const FinishedSample &sample, qint32 testId)
{
    m_controlLimits.bind(QStringLiteral(":control"), sample.ControlsID)
        .bind(QStringLiteral(":test"), testId)
        .bind(QStringLiteral(":level"), sample.ControlLevel)
        .exec();
    // The key is 0 when the control has no QC level row for that test and level.
    const qint32 key = m_controlLimits.next() ? m_controlLimits.value<qint32>(0) : 0;
    m_controlLimits.finish();
    return key;
}

void SampleRows::insertRatios(qint32 sampleKey, const FinishedSample &sample,
                              const CheckedSample &checked, const QList<qint32> &resultKeys)
{
    QList<RatioDefinition> ratios;
    // Active ratios are reread for every sample. ShownUnits turns each member's current unit and
    // assay type into the units text that is compared below.
    m_activeRatios.exec();
    while (m_activeRatios.next())
        ratios.append(
            {m_activeRatios.value<qint32>(0), m_activeRatios.value<qint32>(1),
             m_activeRatios.value<qint32>(2), m_activeRatios.value<double>(3),
             m_activeRatios.value<double>(4),
             ShownUnits(m_activeRatios.value<QString>(5), m_activeRatios.value<qint32>(6)),
             ShownUnits(m_activeRatios.value<QString>(7), m_activeRatios.value<qint32>(8))});
    m_activeRatios.finish();

    // Finds the first result of the given test, or -1 when the sample did not run it.
    const auto indexOf = [&checked](qint32 testId) {
        for (qsizetype index = 0; index < checked.results.size(); ++index)
            if (checked.results.at(index).testId == testId)
                return index;
        return qsizetype(-1);
    };
    using namespace RatioResultsTable;
    for (const RatioDefinition &ratio : ratios) {
        const qsizetype numerator = indexOf(ratio.numeratorTest);
        const qsizetype denominator = indexOf(ratio.denominatorTest);
        // A ratio is stored only when the sample ran both of its tests; otherwise no row is
        // written for it.
        if (numerator < 0 || denominator < 0)
            continue;
        const FinishedResult &top = sample.Results.at(numerator);
        const FinishedResult &bottom = sample.Results.at(denominator);
        qint32 status = RatioStatus::Computed;
        std::optional<DecimalText> value;
        // A member without a value makes the ratio MemberWithoutValue, with no number stored.
        if (top.Status < RunStatus::Finished || bottom.Status < RunStatus::Finished) {
            status = RatioStatus::MemberWithoutValue;
        } else {
            const std::optional<DecimalText> first =
                ShownMember(top.Value, ratio.numeratorFactor, top.Decimals);
            const std::optional<DecimalText> second =
                ShownMember(bottom.Value, ratio.denominatorFactor, bottom.Decimals);
            if (first && second)
                value = RatioOf(*first, *second, std::min(top.Decimals, bottom.Decimals));
            // A missing shown member, or no ratio from RatioOf, stores ZeroDenominator. This is
            // checked before the units, so a ratio without a value never reports UnitsDiffer.
            if (!value) {
                status = RatioStatus::ZeroDenominator;
            } else if (ratio.numeratorUnits != ratio.denominatorUnits) {
                // Results review shows it as an error and the reports leave it out: no number.
                status = RatioStatus::UnitsDiffer;
                value.reset();
            }
        }
        // Result keys are taken at the same indexes the members were found at, and a missing value
        // is stored as NULL.
        m_ratio.bind(Param(SampleId), sampleKey)
            .bind(Param(RatioDefConfigId), ratio.id)
            .bind(Param(NumeratorResultId), resultKeys.at(numerator))
            .bind(Param(DenominatorResultId), resultKeys.at(denominator))
            .bind(Param(Status), status)
            .bind(Param(Value), value ? DoubleOfDecimal(*value) : std::nullopt)
            .exec();
    }
}
