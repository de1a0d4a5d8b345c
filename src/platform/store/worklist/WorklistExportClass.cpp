/*
 * Reads every entry of the four kinds for export. For each kind, one SELECT joins the shared
 * worklist row to the kind's row, filters by the kind's code and orders by key, and each result
 * row becomes that kind's line type. Patients, controls, adjustors and verifiers are read in that
 * order inside one transaction.
 */
#include "platform/store/worklist/WorklistExportClass.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/Transaction.h"
#include "platform/store/worklist/AdjWLTable.h"
#include "platform/store/worklist/CtlWLTable.h"
#include "platform/store/worklist/PatWLTable.h"
#include "platform/store/worklist/VerWLTable.h"
#include "platform/store/worklist/WorklistTable.h"

#include <vector>

namespace {

PatWLLine LineOf(const PatWLRecord &record)
{
    // Numbers are narrowed to qint16. An empty birthdate gives an invalid QDate, which the import
    // turns back into an empty string.
    return {qint16(record.sampleCupNum),
            qint16(record.manDilFact),
            record.accNum,
            record.lastName,
            record.firstName,
            record.identifier,
            qint16(record.sex),
            QDate::fromString(record.birthdate, Qt::ISODate),
            record.physicianName,
            record.comments};
}

CtlWLLine LineOf(const CtlWLRecord &record)
{
    return {qint16(record.sampleCupNum), qint16(record.manDilFact), qint16(record.controlLevel),
            record.controlsID};
}

AdjWLLine LineOf(const AdjWLRecord &record)
{
    return {qint16(record.sampleCupNum), record.adjustorsID};
}

VerWLLine LineOf(const VerWLRecord &record)
{
    return {qint16(record.sampleCupNum), qint16(record.manDilFact),    record.accNum,
            record.verifierLotNum,       qint16(record.verifierLevel), record.verifierLowRange,
            record.verifierHighRange};
}

template <typename Record, typename Line>
void ReadKind(const Database &database, const WorklistKindTable<Record> &table, QList<Line> &lines)
{
    // The shared columns come first, then the kind's; read-only columns such as PatWL's
    // LinkToSampleID are left out.
    std::vector<RecordColumn<Record>> columns;
    for (const auto &part : {WorklistTable::Columns<Record>(), table.columns})
        columns.insert(columns.end(), part.begin(), part.end());
    // Example for patients: the kind's table is PatWL, joined where PatWL_WorklistID equals the
    // shared key, so the lines come out in key order.
    const QString statement =
        QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %5 WHERE %6 = :kind ORDER BY %5")
            .arg(RecordColumns::NameList<Record>(columns), WorklistTable::Name, table.names.table,
                 table.names.key, WorklistTable::Id, WorklistTable::Kind);
    SqlQuery select(database, statement);
    select.bind(QStringLiteral(":kind"), table.names.kind).exec();
    // One record serves every row; Read refills it from the listed columns before each line is
    // built.
    Record record;
    while (select.next()) {
        RecordColumns::Read<Record>(select, columns, record);
        lines.append(LineOf(record));
    }
    select.finish();
}

} // namespace

WorklistExportClass::WorklistExportClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

WorklistLines WorklistExportClass::ReadEntries()
{
    WorklistLines lines;
    // All four reads run in one transaction, which is committed only once all of them have
    // finished.
    Transaction transaction(*m_database);
    ReadKind(*m_database, PatWLTable::Table(), lines.Patients);
    ReadKind(*m_database, CtlWLTable::Table(), lines.Controls);
    ReadKind(*m_database, AdjWLTable::Table(), lines.Adjustors);
    ReadKind(*m_database, VerWLTable::Table(), lines.Verifiers);
    transaction.commit();
    return lines;
}
