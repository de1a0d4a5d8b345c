/*
 * Describes patient samples to SampleCollabBase and adds a list of test names. Eight kind columns
 * follow the common ones, and five texts can be searched. Three of those texts are named as
 * indexed, so the listing query can use their indexes.
 */
#include "platform/store/review/PatSampleCollabClass.h"

#include "platform/store/catalogue/CatalogueTables.h"

namespace {

using namespace PatientSamplesTable;

// Search fills the filter's texts in this order, and IndexedCriteria numbers into it.
const QLatin1String TextCriteria[] = {AccNum, LastName, FirstName, Identifier, PhysicianName};
// The accession, the last name and the identifier have indexes of their own (SampleSearchSchema).
const qint32 IndexedCriteria[] = {0, 1, 3};

// Reads the columns in the order of the column list in Table.
void Read(const SqliteRows &query, int first, PatSampleRecord &record)
{
    record.accNum = query.value<QString>(first);
    record.lastName = query.value<QString>(first + 1);
    record.firstName = query.value<QString>(first + 2);
    record.identifier = query.value<QString>(first + 3);
    record.sex = query.value<qint32>(first + 4);
    record.birthdate = query.value<QString>(first + 5);
    record.physicianName = query.value<QString>(first + 6);
    record.comments = query.value<QString>(first + 7);
}

// The listing shows the five search texts and no numbers.
const SampleKindTable<PatSampleRecord> Table{
    {WorklistKind::Patient, Name, SamplesId, TextCriteria, QLatin1String()},
    QStringList{AccNum, LastName, FirstName, Identifier, Sex, Birthdate, PhysicianName, Comments}
        .join(QLatin1String(", ")),
    Read,
    {AccNum, LastName, FirstName, Identifier, PhysicianName},
    {},
    IndexedCriteria};

} // namespace

PatSampleCollabClass::PatSampleCollabClass(std::shared_ptr<Database> database)
    : SampleCollabBase(database, Table),
      m_testNames(*database, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                                 .arg(TestsTable::TestName, TestsTable::Name))
{}

bool PatSampleCollabClass::Search(const PatSampleSearchCriteria &criteria, const QDateTime &dtFrom,
                                  const QDateTime &dtTo)
{
    return search({criteria.SampleCupNum,
                   {criteria.AccNum, criteria.LastName, criteria.FirstName, criteria.Identifier,
                    criteria.PhysicianName},
                   0},
                  dtFrom, dtTo);
}

// Reads every test name. Each name is both key and value, so duplicates collapse to one entry.
// With no tests the result is nullopt, not an empty map.
std::optional<QMap<QString, QString>> PatSampleCollabClass::TestNames()
{
    // Checked before the statement runs, as the base's own entry points do.
    requireOpen();
    QMap<QString, QString> names;
    m_testNames.exec();
    while (m_testNames.next()) {
        const QString name = m_testNames.value<QString>(0);
        names.insert(name, name);
    }
    m_testNames.finish();
    return names.isEmpty() ? std::nullopt : std::optional(names);
}

QDate PatSampleCollabClass::Birthdate()
{
    // The date is parsed as ISO. Text that does not parse gives an invalid QDate.
    return QDate::fromString(sample("Birthdate").birthdate, Qt::ISODate);
}
