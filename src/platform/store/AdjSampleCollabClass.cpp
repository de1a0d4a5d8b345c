/*
 * Describes the adjustor samples table to the shared sample search in SampleCollabBase: its
 * worklist kind, its table and key columns, its single text criterion, the columns to select and
 * how to read them. Search hands over the screen's cup number, test name and adjustor lot in that
 * shape.
 */
#include "platform/store/AdjSampleCollabClass.h"

namespace {

using namespace AdjustorSamplesTable;

const QLatin1String TextCriteria[] = {TestName};

// The offsets follow the column list joined below, counted from first; reordering one without the
// other reads the wrong columns.
void Read(const SqlQuery &query, int first, AdjSampleRecord &record)
{
    record.testName = query.value<QString>(first);
    record.kitLot = query.value<qint32>(first + 1);
    record.adjustorLot = query.value<qint32>(first + 2);
    record.adjustorLevel = query.value<qint32>(first + 3);
    record.adjustorCPS = query.value<double>(first + 4);
    record.altAdjustorCPS = query.value<double>(first + 5);
    record.meanCPS = query.value<double>(first + 6);
    record.cv = query.value<double>(first + 7);
}

const SampleKindTable<AdjSampleRecord> Table{
    {WorklistKind::Adjustor, Name, SamplesId, TextCriteria, AdjustorLot},
    QStringList{TestName, KitLot, AdjustorLot, AdjustorLevel, AdjustorCPS, AltAdjustorCPS, MeanCPS,
                CV}
        .join(QLatin1String(", ")),
    Read};

} // namespace

AdjSampleCollabClass::AdjSampleCollabClass(std::shared_ptr<Database> database)
    : SampleCollabBase(std::move(database), Table)
{}

bool AdjSampleCollabClass::Search(const AdjSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                                  const QDateTime &dtTo)
{
    return search({criteria.SampleCupNum, {criteria.TestName}, criteria.AdjustorLot}, dtFrom, dtTo);
}
