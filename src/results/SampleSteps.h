#pragma once

#include "components/SampleKinds.h"

#include <QDateTime>
#include <QtGlobal>
#include <array>

class SampleCollab;

// Which sample of which kind results review stands on, and where Previous, Next and a choice of
// kind take it. Kinds are numbered as ReviewKind; a number outside its four kinds has no record
// object, and every operation on it answers False without calling anything.
// Each kind's record object keeps its own selection and position; only the kind asked about
// moves or is read again.
class SampleSteps
{
public:
    // The kinds' record objects, Patient to Verifier; the screen keeps them alive.
    explicit SampleSteps(const std::array<SampleCollab *, 4> &kinds = {});

    SampleCollab *Of(qint32 lKind) const;

    bool SampleMoveFirst(qint32 lKind) const;
    bool SampleMoveLast(qint32 lKind) const;
    bool SampleMoveNext(qint32 lKind) const;
    bool SampleMovePrevious(qint32 lKind) const;
    bool SampleRefreshByDateTime(qint32 lKind, const QDateTime &dtFrom,
                                 const QDateTime &dtTo) const;
    bool AtSampleEOF(qint32 lKind) const;
    bool AtSampleBOF(qint32 lKind) const;
    // True only when the kind's selection holds no sample.
    bool HasNoSampleRecords(qint32 lKind) const;
    // A key of 0 finds nothing; otherwise the sample with that key in the kind's selection.
    bool SampleGoToRec(qint32 lKind, qint32 lKey) const;

    // How opening a kind ends: on its first sample, with no sample in the range, or with a
    // record object that said no.
    enum class Opening {
        OnFirst,
        KindEmpty,
        Failed,
    };
    using enum Opening;
    // Reads the kind in the range again and stands on its first sample.
    Opening Open(qint32 lKind, const QDateTime &dtFrom, const QDateTime &dtTo) const;

    // One step within the kind: at either end the end sample stays. True when a sample is current
    // to be shown (again).
    bool StepWithinKind(qint32 lKind, bool bForward) const;

    // One step under All: within the kind while it has samples that way, else on to the nearest
    // kind that way that has samples (read again in the range), entered at its near end. There
    // is no wrap-around: past the last kind with samples, or before the first, the end sample
    // stays. lKind follows the step, also when it fails on the way.
    bool StepAcrossKinds(qint32 &lKind, bool bForward, const QDateTime &dtFrom,
                         const QDateTime &dtTo) const;

    // The kind before (or after) lKind that has samples: steps round the kinds (Patient follows
    // Verifier going forward), reading each in the range again, until one has samples or lKind
    // comes round again (read again too).
    qint32 GoToPrevType(qint32 lKind, const QDateTime &dtFrom, const QDateTime &dtTo) const;
    qint32 GoToNextType(qint32 lKind, const QDateTime &dtFrom, const QDateTime &dtTo) const;

private:
    // The kind's record object's answer; False for a kind that has none.
    bool Ask(qint32 lKind, bool (SampleCollab::*operation)()) const;
    qint32 GoToType(qint32 lKind, qint32 nStep, const QDateTime &dtFrom,
                    const QDateTime &dtTo) const;

    std::array<SampleCollab *, 4> m_kinds;
};
