/*
 * Holds one shared record object per sample kind, taken from a factory, and turns a kind's current
 * record into frame texts, an accession or a search. Take must run before the other members,
 * because the accessors dereference the held pointers without checking them. Close shuts the
 * objects and empties the pointers, so only Take or Close may follow it. Steps hands out plain
 * pointers into the four, which stay usable only while the records are held.
 */
#include "results/ReviewSampleRecords.h"

#include "components/AdjustorLevel.h"
#include "components/ReviewData.h"
#include "components/WorklistData.h"
#include "dialogs/DialogTexts.h"
#include "results/ReviewRules.h"

namespace {

// Text numbers for the sex codes 1 and 2; FieldTexts leaves any other code blank.
constexpr qint32 MaleText = 326;
constexpr qint32 FemaleText = 230;

// A name as the frame shows it: "Last, First", or the one that is there.
QString PatientName(const QString &sLast, const QString &sFirst)
{
    const QString sLastName = sLast.trimmed();
    const QString sFirstName = sFirst.trimmed();
    // Padded fields lose their spaces first. Example: " Doe " and "Ann" give "Doe, Ann"; only
    // "Doe" gives "Doe"; two blanks give "".
    if (sLastName.isEmpty() || sFirstName.isEmpty())
        return sLastName + sFirstName;
    return sLastName + QStringLiteral(", ") + sFirstName;
}

// The level's name as the worklist entry shows it; a code without one as its number.
QString AdjustorLevelName(qint32 lLevelCode)
{
    const qint32 lText = AdjustorLevel::TextNumber(lLevelCode);
    // TextNumber 0 means the code has no name, so code 7 would show as "7".
    return lText != 0 ? DialogText(lText) : QString::number(lLevelCode);
}

template <typename Collab> void CloseHeld(std::shared_ptr<Collab> &held)
{
    // An empty pointer is skipped, so Close can run twice or before Take.
    if (held) {
        held->Close();
        held.reset();
    }
}

} // namespace

void ReviewSampleRecords::Take(CollabFactory &factory)
{
    // Each call replaces the held objects; objects held before are not closed here.
    m_patient = factory.GetPatSampleCollab();
    m_adjustor = factory.GetAdjSampleCollab();
    m_control = factory.GetCtlSampleCollab();
    m_verifier = factory.GetVerSampleCollab();
}

void ReviewSampleRecords::Close()
{
    // Closes in the reverse order of Take.
    CloseHeld(m_verifier);
    CloseHeld(m_control);
    CloseHeld(m_adjustor);
    CloseHeld(m_patient);
}

SampleSteps ReviewSampleRecords::Steps() const
{
    // The order must be Patient, Adjustor, Control, Verifier, because SampleSteps finds a kind's
    // object at kind - FirstType.
    return SampleSteps({m_patient.get(), m_adjustor.get(), m_control.get(), m_verifier.get()});
}

// Each kind fills its own label index range (0–8, 13–17, 20–25, 30–33). The dilution labels of
// SampleFrames (5, 12, 19, 29) are never among the pairs, and labels that are not listed get no
// text from here.
QList<std::pair<qint16, QString>> ReviewSampleRecords::FieldTexts(qint32 lKind,
                                                                  const Formats &formats) const
{
    switch (lKind) {
    case ReviewKind::PatientType: {
        PatSampleCollab &patient = *m_patient;
        // Sex 1 shows the male text, 2 the female text, and any other code an empty cell.
        const qint32 lSex = patient.Sex();
        return {
            {0, QString::number(patient.SampleCupNum())},
            {1, PatientName(patient.LastName(), patient.FirstName())},
            {2, lSex == 1   ? DialogText(MaleText)
                : lSex == 2 ? DialogText(FemaleText)
                            : QString()},
            {3, formats.date(patient.Birthdate())},
            {4, patient.Comments()},
            {6, patient.AccNum()},
            {7, patient.Identifier()},
            {8, patient.PhysicianName()},
        };
    }
    case ReviewKind::AdjustorType: {
        AdjSampleCollab &adjustor = *m_adjustor;
        // A non-zero alternative count is shown in preference; 0 falls back to the adjustor's own
        // counts.
        const double dAlternative = adjustor.AltAdjustorCPS();
        return {
            {13, QString::number(adjustor.SampleCupNum())},
            {14, adjustor.TestName()},
            {15, QString::number(adjustor.AdjustorLot())},
            {16, AdjustorLevelName(adjustor.AdjustorLevel())},
            {17, formats.counts(dAlternative != 0 ? dAlternative : adjustor.AdjustorCPS())},
        };
    }
    case ReviewKind::ControlType: {
        CtlSampleCollab &control = *m_control;
        return {
            {20, QString::number(control.SampleCupNum())},
            {21, control.ControlName()},
            {22, control.ControlLot()},
            {23, control.ControlSource()},
            {24, QString::number(control.ControlLevel())},
            {25, formats.date(control.Expiration())},
        };
    }
    case ReviewKind::VerifierType: {
        VerSampleCollab &verifier = *m_verifier;
        return {
            {30, QString::number(verifier.SampleCupNum())},
            {31, verifier.AccNum()},
            {32, verifier.VerifierLotNum()},
            {33, ReviewRules::LevelText(verifier.VerifierLevel())},
        };
    }
    // An unknown kind touches no record object and gives an empty list.
    default:
        return {};
    }
}

QString ReviewSampleRecords::Accession(qint32 lKind) const
{
    // Only patients and verifiers carry an accession; the other kinds give "".
    if (lKind == ReviewKind::PatientType)
        return m_patient->AccNum();
    if (lKind == ReviewKind::VerifierType)
        return m_verifier->AccNum();
    return {};
}

bool ReviewSampleRecords::Search(const SampleSearch::Request &request, const QDateTime &dtFrom,
                                 const QDateTime &dtTo) const
{
    // Dispatch is on the criteria type, not on a kind number. The empty request that RequestFor
    // returns for an unknown kind reaches no record object and gives false.
    if (const auto *criteria = std::get_if<PatSampleSearchCriteria>(&request.criteria))
        return m_patient->Search(*criteria, dtFrom, dtTo);
    if (const auto *criteria = std::get_if<AdjSampleSearchCriteria>(&request.criteria))
        return m_adjustor->Search(*criteria, dtFrom, dtTo);
    if (const auto *criteria = std::get_if<CtlSampleSearchCriteria>(&request.criteria))
        return m_control->Search(*criteria, dtFrom, dtTo);
    if (const auto *criteria = std::get_if<VerSampleSearchCriteria>(&request.criteria))
        return m_verifier->Search(*criteria, dtFrom, dtTo);
    return false;
}
