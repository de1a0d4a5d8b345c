/*
 * Works out which box of the worklist entry screen takes the focus next, from the entry's kind,
 * the boxes the screen reports enabled and, after a cancelled search, the cup text. Box::None
 * means the focus stays where it is. Functions that depend on the kind use OfKind, which picks
 * from a four-box table ordered by kind.
 */
#include "worklist/EntryFocus.h"

#include "components/WorklistData.h"
#include "worklist/WorklistKinds.h"

#include <array>

namespace EntryFocus {

namespace {

// A kind counts as known only when KindInfo has a row for it; an unknown kind always leads to
// Box::None.
bool KnownKind(qint32 lKind)
{
    return KindInfo(lKind) != nullptr;
}

// The box of the kind among the four, patient first.
Box OfKind(qint32 lKind, const std::array<Box, 4> &boxes)
{
    // The kind minus one indexes the table, so kind 2 picks boxes[1].
    return KnownKind(lKind) ? boxes[static_cast<size_t>(lKind - 1)] : Box::None;
}

} // namespace

Box CupBox(qint32 lKind, bool bCupBoxEnabled)
{
    // Only a patient's cup box depends on the enabled flag; the other known kinds get the cup box
    // whatever the flag says.
    if (!KnownKind(lKind) || (lKind == WorklistKind::Patient && !bCupBoxEnabled))
        return Box::None;
    return Box::CupBox;
}

Box DilutionBox(qint32 lKind, bool bDilutionEnabled)
{
    // Adjustors never get the dilution box; the other kinds get it only while it is enabled.
    if (!KnownKind(lKind) || lKind == WorklistKind::Adjustor || !bDilutionEnabled)
        return Box::None;
    return Box::DilutionBox;
}

Box AfterNewEntryKept(qint32 lKind)
{
    return OfKind(lKind, {Box::PatientAccession, Box::ControlName, Box::AdjustorTest,
                          Box::VerifierAccession});
}

Box AfterCancelledSearch(qint32 lKind, const QString &sCupText)
{
    // Blanks are stripped from a copy first, so " 0 " reads as "0", which counts as no cup.
    const QString sCup = QString(sCupText).remove(QLatin1Char(' '));
    if (sCup.isEmpty() || sCup == QLatin1String("0"))
        return Box::None;
    return OfKind(lKind, {Box::PatientAccession, Box::ControlDilutionTick, Box::AdjustorKitLot,
                          Box::VerifierDilutionTick});
}

Box AfterHostQuery(qint32 lKind, bool bLastEnabled, bool bIDEnabled, bool bSaveEnabled)
{
    if (lKind != WorklistKind::Patient)
        return Box::None;
    // The first enabled box wins in this order: last name, then identifier, then Save.
    if (bLastEnabled)
        return Box::PatientLast;
    if (bIDEnabled)
        return Box::PatientID;
    return bSaveEnabled ? Box::SaveButton : Box::None;
}

} // namespace EntryFocus
