/*
 * Describes stored verifier samples to SampleCollabBase. Table names the worklist kind, the table,
 * the key and criteria columns, and the columns read for each sample. Read turns one row into a
 * VerSampleRecord. Search maps the verifier criteria onto the base's search over a time range.
 */
#include "platform/store/review/VerSampleCollabClass.h"

namespace {

using namespace VerifierSamplesTable;

const QLatin1String TextCriteria[] = {AccNum, VerifierLotNum};

// Reads five columns starting at `first`, in the order the column list of Table names them: AccNum
// at first, VerifierHighRange at first + 4. Adding a column means changing both places in step.
void Read(const SqliteRows &query, int first, VerSampleRecord &record)
{
    record.accNum = query.value<QString>(first);
    record.verifierLotNum = query.value<QString>(first + 1);
    record.verifierLevel = query.value<qint32>(first + 2);
    record.verifierLowRange = query.value<double>(first + 3);
    record.verifierHighRange = query.value<double>(first + 4);
}

const SampleKindTable<VerSampleRecord> Table{
    {WorklistKind::Verifier, Name, SamplesId, TextCriteria, VerifierLevel},
    QStringList{AccNum, VerifierLotNum, VerifierLevel, VerifierLowRange, VerifierHighRange}.join(
        QLatin1String(", ")),
    Read,
    {AccNum, VerifierLotNum},
    {VerifierLevel}};

} // namespace

VerSampleCollabClass::VerSampleCollabClass(std::shared_ptr<Database> database)
    : SampleCollabBase(std::move(database), Table)
{}

bool VerSampleCollabClass::Search(const VerSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                                  const QDateTime &dtTo)
{
    // The text criteria go in the same order as TextCriteria, accession before lot number.
    return search(
        {criteria.SampleCupNum, {criteria.AccNum, criteria.VerifierLotNum}, criteria.VerifierLevel},
        dtFrom, dtTo);
}
