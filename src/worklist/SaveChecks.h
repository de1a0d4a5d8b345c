#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

// The checks a worklist entry's panel passes before it is saved: per kind, in the order they
// run, each with the text its failure adds to the refusal. The screen reads its boxes into a
// FieldState; the refusal lists every failing field, not only the first.
namespace SaveChecks {

enum class Check {
    // Empty or 0.
    CupNumber,
    // Empty or 0 while the dilution tick is set.
    Dilution,
    // Empty.
    Required,
    // No line of the list chosen.
    Chosen,
    // Typed, but no date in the date format of the settings.
    BirthDate,
    // Typed, but no number in the number format of the settings.
    Range,
};

enum class Field {
    PatientCup,
    PatientDilution,
    PatientAccession,
    PatientBirth,
    ControlCup,
    ControlDilution,
    ControlName,
    ControlLot,
    ControlLevel,
    AdjustorCup,
    AdjustorTest,
    AdjustorKitLot,
    AdjustorLevel,
    VerifierCup,
    VerifierDilution,
    VerifierAccession,
    VerifierLot,
    VerifierLevel,
    VerifierLowRange,
    VerifierHighRange,
};

// What a check reads of its field: the box's text, the dilution tick, whether a list line is
// chosen, and whether a typed date or number reads in the settings' format.
struct FieldState
{
    QString sText;
    bool bTicked = false;
    bool bChosen = false;
    bool bReadable = true;
};

bool Fails(Check check, const FieldState &state);

struct Result
{
    // The texts of the failing checks, in the order the checks run.
    QList<qint32> failingTexts;
    // Both verifier ranges read as numbers (or were left empty): only then are they compared.
    bool bRangesRead = true;
};

// Runs the checks of a kind (1 to 4; none for another number), asking `read` for each field a
// check looks at, with the check (a date or a number is read only for its own check).
Result RunChecks(qint32 lKind, const std::function<FieldState(Field, Check)> &read);

} // namespace SaveChecks
