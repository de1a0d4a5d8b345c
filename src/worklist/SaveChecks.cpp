/*
 * Runs the save checks of an entry's kind and gathers the refusal texts. RunChecks walks the Rows
 * table in order, skips other kinds, asks the caller's read callback for each field's state and
 * uses Fails to judge it. The text of every failing row is added to the result. A failing range
 * check also marks the verifier ranges as unread.
 */
#include "worklist/SaveChecks.h"

#include "components/WorklistData.h"
#include "worklist/EntryFieldRules.h"

namespace SaveChecks {

namespace {

// One check of one field of one kind, with the text number its failure adds to the refusal.
struct Row
{
    qint32 lKind;
    Check check;
    Field field;
    qint32 lText;
};

// The order of the rows is the order of the refusal's texts; a kind with no rows gets an empty,
// passing result.
const Row Rows[] = {
    {WorklistKind::Patient, Check::CupNumber, Field::PatientCup, 476},
    {WorklistKind::Patient, Check::Dilution, Field::PatientDilution, 328},
    {WorklistKind::Patient, Check::Required, Field::PatientAccession, 33},
    {WorklistKind::Patient, Check::BirthDate, Field::PatientBirth, 95},
    {WorklistKind::Control, Check::CupNumber, Field::ControlCup, 476},
    {WorklistKind::Control, Check::Dilution, Field::ControlDilution, 328},
    {WorklistKind::Control, Check::Chosen, Field::ControlName, 135},
    {WorklistKind::Control, Check::Chosen, Field::ControlLot, 133},
    {WorklistKind::Control, Check::Chosen, Field::ControlLevel, 129},
    {WorklistKind::Adjustor, Check::CupNumber, Field::AdjustorCup, 476},
    {WorklistKind::Adjustor, Check::Chosen, Field::AdjustorTest, 539},
    {WorklistKind::Adjustor, Check::Chosen, Field::AdjustorKitLot, 286},
    {WorklistKind::Adjustor, Check::Chosen, Field::AdjustorLevel, 61},
    {WorklistKind::Verifier, Check::CupNumber, Field::VerifierCup, 476},
    {WorklistKind::Verifier, Check::Dilution, Field::VerifierDilution, 328},
    {WorklistKind::Verifier, Check::Required, Field::VerifierAccession, 33},
    {WorklistKind::Verifier, Check::Required, Field::VerifierLot, 603},
    {WorklistKind::Verifier, Check::Required, Field::VerifierLevel, 600},
    {WorklistKind::Verifier, Check::Range, Field::VerifierLowRange, 605},
    {WorklistKind::Verifier, Check::Range, Field::VerifierHighRange, 599},
};

} // namespace

bool Fails(Check check, const FieldState &state)
{
    switch (check) {
    case Check::CupNumber:
        return EmptyOrZero(state.sText);
    case Check::Dilution:
        // An unticked dilution never fails, whatever its box holds.
        return state.bTicked && EmptyOrZero(state.sText);
    case Check::Required:
        return state.sText.isEmpty();
    case Check::Chosen:
        return !state.bChosen;
    case Check::BirthDate:
    case Check::Range:
        // An empty birth date or range passes; only typed text that does not read in the settings'
        // format fails.
        return !state.sText.isEmpty() && !state.bReadable;
    }
    // Reached only for a value outside the enum.
    return false;
}

Result RunChecks(qint32 lKind, const std::function<FieldState(Field, Check)> &read)
{
    Result result;
    for (const Row &row : Rows) {
        if (row.lKind != lKind)
            continue;
        // read is called once per row of the kind, so a field is read only for the check that row
        // names.
        if (!Fails(row.check, read(row.field, row.check)))
            continue;
        result.failingTexts.append(row.lText);
        // A verifier with an empty cup and an unreadable low range gives texts 476 and 605, and
        // bRangesRead false.
        if (row.check == Check::Range)
            result.bRangesRead = false;
    }
    return result;
}

} // namespace SaveChecks
