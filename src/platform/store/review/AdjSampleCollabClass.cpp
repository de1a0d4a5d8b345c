/*
 * Describes adjustor samples to SampleCollabBase: which kind columns follow the common sample
 * columns, how Read copies them, and what Search passes as criteria. Mean CPS, CV and the omitted
 * replicate come from the newest adjustment level recorded for the sample. If the sample has no
 * adjustment level, they come from the sample row or are zero. The base uses the table to build
 * its row statement and its listing, and this class only maps the search criteria onto it.
 */
#include "platform/store/review/AdjSampleCollabClass.h"

#include "platform/store/run/RunJudgementTables.h"

namespace {

using namespace AdjustorSamplesTable;

// The one text criterion a search can match. Search fills the filter's texts in this order.
const QLatin1String TextCriteria[] = {TestName};

// Copies the ten kind columns starting at `first`, in the order Columns() selects them, so the two
// must change together.
void Read(const SqliteRows &query, int first, AdjSampleRecord &record)
{
    record.testName = query.value<QString>(first);
    record.kitLot = query.value<qint32>(first + 1);
    record.adjustorLot = query.value<qint32>(first + 2);
    record.adjustorLevel = query.value<qint32>(first + 3);
    record.adjustorCPS = query.value<double>(first + 4);
    record.altAdjustorCPS = query.value<double>(first + 5);
    record.meanCPS = query.value<double>(first + 6);
    record.cv = query.value<double>(first + 7);
    record.omittedReplicate = query.value<qint32>(first + 8);
    record.omittedCPS = query.value<double>(first + 9);
}

// A column of the sample's level in the adjustment it went into (the newest, should the level
// have joined more than one), or the fallback without one.
QString OfItsAdjustment(const QString &column, const QString &fallback)
{
    namespace Levels = AdjustmentLevelsTable;
    // Example: if the sample has level rows with ids 12 and 17, ORDER BY the level id DESC with
    // LIMIT 1 takes row 17. With no level row, the subquery is NULL and COALESCE yields the
    // fallback.
    return QStringLiteral("COALESCE((SELECT %1 FROM %2 WHERE %3 = %4 ORDER BY %5 DESC LIMIT 1),"
                          " %6)")
        .arg(column, Levels::Name, Levels::SamplesId, SamplesId, Levels::Id, fallback);
}

QString Columns()
{
    namespace Levels = AdjustmentLevelsTable;
    namespace Replicates = AdjustmentReplicatesTable;
    // This is the CPS of the replicate the level left out. It sits inside OfItsAdjustment, so the
    // level table it names is that subquery's row. If no replicate has that number it is NULL, and
    // the outer COALESCE turns it into 0.
    const QString omittedCPS =
        QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = %4.%5 AND %6 = %4.%7)")
            .arg(Replicates::CPS, Replicates::Name, Replicates::AdjustmentLevelsId, Levels::Name,
                 Levels::Id, Replicates::ReplicateNum, Levels::OmittedReplicate);
    return QStringList{TestName,
                       KitLot,
                       AdjustorLot,
                       AdjustorLevel,
                       AdjustorCPS,
                       AltAdjustorCPS,
                       OfItsAdjustment(Levels::MeanCPS, MeanCPS),
                       OfItsAdjustment(Levels::CV, CV),
                       OfItsAdjustment(Levels::OmittedReplicate, QStringLiteral("0")),
                       OfItsAdjustment(omittedCPS, QStringLiteral("0"))}
        .join(QLatin1String(", "));
}

// The listing shows the test name as its text and the adjustor lot as its number.
const SampleKindTable<AdjSampleRecord> Table{
    {WorklistKind::Adjustor, Name, SamplesId, TextCriteria, AdjustorLot},
    Columns(),
    Read,
    {TestName},
    {AdjustorLot}};

} // namespace

AdjSampleCollabClass::AdjSampleCollabClass(std::shared_ptr<Database> database)
    : SampleCollabBase(std::move(database), Table)
{}

bool AdjSampleCollabClass::Search(const AdjSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                                  const QDateTime &dtTo)
{
    // The cup and the lot go straight into the filter. The base checks that the cup is within 0 to
    // 999 before anything is read.
    return search({criteria.SampleCupNum, {criteria.TestName}, criteria.AdjustorLot}, dtFrom, dtTo);
}
