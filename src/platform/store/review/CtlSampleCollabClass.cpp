/*
 * Describes control samples to SampleCollabBase: five kind columns read after the common ones, the
 * control name and lot as text criteria, and no numeric criterion.
 */
#include "platform/store/review/CtlSampleCollabClass.h"

namespace {

using namespace ControlSamplesTable;

// Search supplies the name and then the lot, matching this order.
const QLatin1String TextCriteria[] = {ControlName, ControlLot};

// The column order must match the list given to Table.
void Read(const SqliteRows &query, int first, CtlSampleRecord &record)
{
    record.controlName = query.value<QString>(first);
    record.controlLot = query.value<QString>(first + 1);
    record.controlSource = query.value<QString>(first + 2);
    record.controlLevel = query.value<qint32>(first + 3);
    record.expiration = query.value<QString>(first + 4);
}

// The empty string in names gives the kind no numeric search column. The listing shows the name
// and the lot, and no numbers.
const SampleKindTable<CtlSampleRecord> Table{
    {WorklistKind::Control, Name, SamplesId, TextCriteria, QLatin1String()},
    QStringList{ControlName, ControlLot, ControlSource, ControlLevel, Expiration}.join(
        QLatin1String(", ")),
    Read,
    {ControlName, ControlLot}};

} // namespace

CtlSampleCollabClass::CtlSampleCollabClass(std::shared_ptr<Database> database)
    : SampleCollabBase(std::move(database), Table)
{}

bool CtlSampleCollabClass::Search(const CtlSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                                  const QDateTime &dtTo)
{
    // The numeric criterion is 0, since control samples have no numeric search column.
    return search({criteria.SampleCupNum, {criteria.ControlName, criteria.ControlLot}, 0}, dtFrom,
                  dtTo);
}
