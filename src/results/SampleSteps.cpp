/*
 * Walks the four kinds' record objects by kind number: each move becomes a bool, and the answer is
 * false for a kind outside the four. Open refreshes a kind and places it on its first sample.
 * StepWithinKind and StepAcrossKinds move one sample and, at an end, either stay there or pass to
 * the next kind that has samples, found by GoToType, which refreshes every kind it visits. The
 * pointers are not owned; ReviewSampleRecords::Steps supplies them.
 */
#include "results/SampleSteps.h"

#include "components/ReviewData.h"

SampleSteps::SampleSteps(const std::array<SampleCollab *, 4> &kinds) : m_kinds(kinds) {}

SampleCollab *SampleSteps::Of(qint32 lKind) const
{
    if (!ReviewKind::IsSingle(lKind))
        return nullptr;
    return m_kinds[std::size_t(lKind - ReviewKind::FirstType)];
}

bool SampleSteps::Ask(qint32 lKind, bool (SampleCollab::*operation)()) const
{
    SampleCollab *samples = Of(lKind);
    // A kind outside the four or a null pointer gives false without calling the operation.
    return samples && (samples->*operation)();
}

bool SampleSteps::SampleMoveFirst(qint32 lKind) const
{
    return Ask(lKind, &SampleCollab::MoveFirst);
}

bool SampleSteps::SampleMoveLast(qint32 lKind) const
{
    return Ask(lKind, &SampleCollab::MoveLast);
}

bool SampleSteps::SampleMoveNext(qint32 lKind) const
{
    return Ask(lKind, &SampleCollab::MoveNext);
}

bool SampleSteps::SampleMovePrevious(qint32 lKind) const
{
    return Ask(lKind, &SampleCollab::MovePrevious);
}

bool SampleSteps::SampleRefreshByDateTime(qint32 lKind, const QDateTime &dtFrom,
                                          const QDateTime &dtTo) const
{
    SampleCollab *samples = Of(lKind);
    return samples && samples->RefreshByDateTime(dtFrom, dtTo);
}

bool SampleSteps::AtSampleEOF(qint32 lKind) const
{
    return Ask(lKind, &SampleCollab::Eof);
}

bool SampleSteps::AtSampleBOF(qint32 lKind) const
{
    return Ask(lKind, &SampleCollab::Bof);
}

bool SampleSteps::HasNoSampleRecords(qint32 lKind) const
{
    // An empty set sits at both ends at once. A kind outside the four answers false here.
    return AtSampleEOF(lKind) && AtSampleBOF(lKind);
}

bool SampleSteps::SampleGoToRec(qint32 lKind, qint32 lKey) const
{
    SampleCollab *samples = Of(lKind);
    // Key 0 means no sample. The set is rewound before GoToRec, and a failed rewind gives false
    // without looking for the key.
    if (lKey == 0 || !samples || !samples->MoveFirst())
        return false;
    return samples->GoToRec(lKey);
}

SampleSteps::Opening SampleSteps::Open(qint32 lKind, const QDateTime &dtFrom,
                                       const QDateTime &dtTo) const
{
    if (!SampleRefreshByDateTime(lKind, dtFrom, dtTo))
        return Failed;
    // Failed, KindEmpty and OnFirst tell the caller whether the refresh failed, the range is
    // empty, or a sample is current.
    if (HasNoSampleRecords(lKind))
        return KindEmpty;
    return SampleMoveFirst(lKind) ? OnFirst : Failed;
}

bool SampleSteps::StepWithinKind(qint32 lKind, bool bForward) const
{
    if (bForward ? SampleMoveNext(lKind) : SampleMovePrevious(lKind))
        return true;
    // A move that fails short of the end is a failure, not the end.
    if (!(bForward ? AtSampleEOF(lKind) : AtSampleBOF(lKind)))
        return false;
    // Example: going forward on the last sample, MoveNext fails at EOF and MoveLast puts the
    // cursor back on the last sample, so the step succeeds and stays put.
    return bForward ? SampleMoveLast(lKind) : SampleMoveFirst(lKind);
}

bool SampleSteps::StepAcrossKinds(qint32 &lKind, bool bForward, const QDateTime &dtFrom,
                                  const QDateTime &dtTo) const
{
    const qint32 lOldKind = lKind;
    if (bForward ? SampleMoveNext(lKind) : SampleMovePrevious(lKind))
        return true;
    if (!(bForward ? AtSampleEOF(lKind) : AtSampleBOF(lKind)))
        return false;
    // Returns a kind that has samples, or the old kind once every other kind proved empty.
    lKind = bForward ? GoToNextType(lKind, dtFrom, dtTo) : GoToPrevType(lKind, dtFrom, dtTo);
    if (HasNoSampleRecords(lKind))
        return false;
    // Kinds are numbered in walking order, so a forward move to a smaller kind means it wrapped.
    // Example: forward from Verifier with only Patient holding samples lands on Patient, is taken
    // as wrapped, and stays on Verifier's last sample.
    const bool bWrapped = bForward ? lKind < lOldKind : lKind > lOldKind;
    // The walk went round past the end: the old kind's end sample stays.
    if (bWrapped)
        lKind = lOldKind;
    // Also reached when GoToType came all the way round to the old kind.
    if (lKind == lOldKind)
        return bForward ? SampleMoveLast(lKind) : SampleMoveFirst(lKind);
    return bForward ? SampleMoveFirst(lKind) : SampleMoveLast(lKind);
}

qint32 SampleSteps::GoToPrevType(qint32 lKind, const QDateTime &dtFrom, const QDateTime &dtTo) const
{
    return GoToType(lKind, -1, dtFrom, dtTo);
}

qint32 SampleSteps::GoToNextType(qint32 lKind, const QDateTime &dtFrom, const QDateTime &dtTo) const
{
    return GoToType(lKind, 1, dtFrom, dtTo);
}

qint32 SampleSteps::GoToType(qint32 lKind, qint32 nStep, const QDateTime &dtFrom,
                             const QDateTime &dtTo) const
{
    using namespace ReviewKind;
    constexpr qint32 Kinds = LastType - FirstType + 1;
    const qint32 lStart = lKind;
    do {
        // Adding Kinds keeps the dividend non-negative. Example: stepping -1 from FirstType gives
        // (0 - 1 + 4) % 4 = 3, the last kind.
        lKind = (lKind - FirstType + nStep + Kinds) % Kinds + FirstType;
        // The refresh result is ignored; only whether the kind then has samples decides the loop.
        SampleRefreshByDateTime(lKind, dtFrom, dtTo);
    } while (HasNoSampleRecords(lKind) && lKind != lStart);
    return lKind;
}
