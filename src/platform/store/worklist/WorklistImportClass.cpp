/*
 * Adds worklist entries of all four kinds from lines, all or nothing. Each line is checked and
 * turned into its kind's record, then the shared worklist row and the kind's row are inserted.
 * Everything runs in one transaction, committed only after every kind has been added. A refused
 * line stops the import with a WorklistEntryRefused that names its kind, zero-based place and
 * reason, and every error leaves with its description prefixed by "No worklist entry was added."
 */
#include "platform/store/worklist/WorklistImportClass.h"

#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "platform/store/Transaction.h"
#include "platform/store/WorklistError.h"
#include "platform/store/worklist/AdjWLTable.h"
#include "platform/store/worklist/CtlWLTable.h"
#include "platform/store/worklist/PatWLTable.h"
#include "platform/store/worklist/VerWLTable.h"
#include "platform/store/worklist/WorklistEntryStatements.h"
#include "platform/store/worklist/WorklistKindStatements.h"

#include <cmath>
#include <optional>

namespace {

// The ranges the tables hold, checked before the insert so that a refusal names the value
// instead of a constraint.
void RequireEntryRanges(qint16 cup, std::optional<qint16> dilution)
{
    // Adjustor lines carry no dilution factor, hence the optional.
    WorklistError::RequireRange(QStringLiteral("SampleCupNum"), cup, 0, 999);
    if (dilution)
        WorklistError::RequireRange(QStringLiteral("ManDilFact"), *dilution, 0, 999);
}

PatWLRecord RecordOf(const PatWLLine &line)
{
    RequireEntryRanges(line.nSampleCupNum, line.nManDilFac);
    WorklistError::RequireRange(QStringLiteral("Sex"), line.nSex, 0, 2);
    PatWLRecord record;
    record.sampleCupNum = line.nSampleCupNum;
    record.manDilFact = line.nManDilFac;
    record.accNum = line.sAccNum;
    record.lastName = line.sLastName;
    record.firstName = line.sFirstName;
    record.identifier = line.sIdentifier;
    record.sex = line.nSex;
    // An invalid QDate, such as a null one, is stored as an empty string, the form the export
    // reads back as no date.
    record.birthdate =
        line.dtBirthdate.isValid() ? line.dtBirthdate.toString(Qt::ISODate) : QString();
    record.physicianName = line.sPhysicianName;
    record.comments = line.sComments;
    return record;
}

AdjWLRecord RecordOf(const AdjWLLine &line)
{
    // The record's dilution factor stays at its default.
    RequireEntryRanges(line.nSampleCupNum, std::nullopt);
    AdjWLRecord record;
    record.sampleCupNum = line.nSampleCupNum;
    record.adjustorsID = line.lAdjustorsID;
    return record;
}

CtlWLRecord RecordOf(const CtlWLLine &line)
{
    RequireEntryRanges(line.nSampleCupNum, line.nManDilFac);
    WorklistError::RequireRange(QStringLiteral("ControlLevel"), line.nControlLevel, 0, 255);
    CtlWLRecord record;
    record.sampleCupNum = line.nSampleCupNum;
    record.manDilFact = line.nManDilFac;
    record.controlLevel = line.nControlLevel;
    record.controlsID = line.lControlsID;
    return record;
}

// SQLite keeps an infinite REAL; the verifier record object refuses one, and so does the import.
void RequireFinite(const QString &property, double value)
{
    if (!std::isfinite(value))
        WorklistError::RaiseRefusedValue(property, QString::number(value),
                                         QStringLiteral("a finite number"));
}

VerWLRecord RecordOf(const VerWLLine &line)
{
    // The finite checks run first: a line with an infinite low range and cup 1000 is refused for
    // the range, not the cup.
    RequireFinite(QStringLiteral("VerifierLowRange"), line.dVerifierLowRange);
    RequireFinite(QStringLiteral("VerifierHighRange"), line.dVerifierHighRange);
    RequireEntryRanges(line.nSampleCupNum, line.nManDilFac);
    WorklistError::RequireRange(QStringLiteral("VerifierLevel"), line.nVerifierLevel, 0, 255);
    VerWLRecord record;
    record.sampleCupNum = line.nSampleCupNum;
    record.manDilFact = line.nManDilFac;
    record.accNum = line.sAccNum;
    record.verifierLotNum = line.sVerifierLotNum;
    record.verifierLevel = line.nVerifierLevel;
    record.verifierLowRange = line.dVerifierLowRange;
    record.verifierHighRange = line.dVerifierHighRange;
    return record;
}

template <typename Line, typename Record>
void AddKind(const Database &database, const WorklistKindTable<Record> &table, qint32 kind,
             const QString &kindName, const QList<Line> &lines)
{
    // Both statements are prepared on each call and run inside the caller's transaction.
    WorklistEntryStatements entries(database, table.names.kind);
    WorklistKindStatements<Record> rows(database, table);
    qsizetype place = 0;
    for (const Line &line : lines) {
        // place is 1-based for the message and passed on as place - 1: refusing the third line
        // reports "entry 3" and index 2.
        ++place;
        try {
            Record record = RecordOf(line);
            // The shared row goes first, since its insert fills in the record's key and time.
            entries.insert(record);
            rows.insert(record);
        } catch (const ComError &error) {
            // Any ComError on this line, from a range check or an insert, becomes a refusal whose
            // description reads, for example, "The patient entry 3 (cup 12) was refused." followed
            // by the reason; the bare reason is carried separately.
            throw WorklistEntryRefused(
                error.withDescription(QStringLiteral("The %1 entry %2 (cup %3) was refused. %4")
                                          .arg(kindName)
                                          .arg(place)
                                          .arg(line.nSampleCupNum)
                                          .arg(error.description())),
                kind, place - 1, error.description());
        }
    }
}

ComError NothingAdded(const ComError &error)
{
    return error.withDescription(
        QStringLiteral("No worklist entry was added. %1").arg(error.description()));
}

} // namespace

WorklistImportClass::WorklistImportClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

void WorklistImportClass::AddEntries(const WorklistLines &lines)
{
    try {
        // Without the commit, no line from any earlier kind stays added.
        Transaction transaction(*m_database);
        // Kinds are added in the order patients, adjustors, controls, verifiers, so a refused
        // verifier line is found only after all earlier kinds have passed.
        AddKind(*m_database, PatWLTable::Table(), WorklistKind::Patient, QStringLiteral("patient"),
                lines.Patients);
        AddKind(*m_database, AdjWLTable::Table(), WorklistKind::Adjustor,
                QStringLiteral("adjustor"), lines.Adjustors);
        AddKind(*m_database, CtlWLTable::Table(), WorklistKind::Control, QStringLiteral("control"),
                lines.Controls);
        AddKind(*m_database, VerWLTable::Table(), WorklistKind::Verifier,
                QStringLiteral("verifier"), lines.Verifiers);
        transaction.commit();
    } catch (const WorklistEntryRefused &refusal) {
        // Handled first so the kind, index and reason survive; only the description gains the
        // prefix.
        throw WorklistEntryRefused(NothingAdded(refusal), refusal.kind(), refusal.index(),
                                   refusal.reason());
    } catch (const ComError &error) {
        // Other errors, such as a failed commit, get the same prefix.
        throw NothingAdded(error);
    }
}
