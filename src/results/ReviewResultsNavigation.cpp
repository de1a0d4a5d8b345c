#include "results/frmReviewResults.h"

#include "components/ReviewData.h"

// The row of result-type panels, Previous and Next over one kind or across the kinds, and the
// per-kind wrappers over the sample record objects.

namespace {

constexpr qint32 FirstType = frmReviewResults::PatientType;
constexpr qint32 LastType = frmReviewResults::VerifierType;

} // namespace

void frmReviewResults::SSpnlResultChoice_Click(qint16 Index)
{
    ReportedWithSample("SSpnlResultChoice_Click", [this, Index] {
        for (qint16 index = SSpnlResultChoice.LBound(); index <= SSpnlResultChoice.UBound();
             ++index) {
            SSpnlResultChoice[index].ShowChosen(index == Index);
        }
        qint32 lCode = Shown;
        if (Index == AllTypes) {
            m_enResultChoice = AllTypes;
            for (m_enCurrentType = FirstType; m_enCurrentType <= LastType; ++m_enCurrentType) {
                lCode = DisplayChoice();
                if (lCode != KindEmpty)
                    break;
            }
            if (m_enCurrentType > LastType) {
                m_enCurrentType = FirstType;
                ShowSampleFrame();
            }
        } else {
            m_enResultChoice = Index;
            m_enCurrentType = Index;
            lCode = DisplayChoice();
        }
        SetRRResLVFocus();
        EnableSideButtons(lCode == Shown);
        if (lCode != Shown)
            DisplayFailed(lCode, "SSpnlResultChoice_Click");
    });
}

qint32 frmReviewResults::DisplayChoice()
{
    return PassOn("DisplayChoice", [this]() -> qint32 {
        ShowSampleFrame();
        ClearSampleDisplayEtAl();
        if (!SampleRefreshByDateTime())
            return OperationFailed;
        if (HasNoSampleRecords())
            return KindEmpty;
        if (!SampleMoveFirst())
            return OperationFailed;
        EnableSideButtons(true);
        return DisplaySampleEtAl();
    });
}

void frmReviewResults::SScmdTraverseChoice_Click(qint16 Index)
{
    ReportedWithSample("SScmdTraverseChoice_Click", [this, Index] {
        const bool bPrevious = Index == 0;
        qint32 lCode = Shown;
        if (m_enResultChoice == AllTypes)
            lCode = bPrevious ? DisplayPrevAll() : DisplayNextAll();
        else if (m_enResultChoice >= FirstType && m_enResultChoice <= LastType)
            lCode = bPrevious ? DisplayPrevSelected() : DisplayNextSelected();
        SetRRResLVFocus();
        if (lCode != Shown) {
            EnableSideButtons(false);
            DisplayFailed(lCode, "SScmdTraverseChoice_Click");
        }
    });
}

qint32 frmReviewResults::Redisplay()
{
    ClearSampleDisplayEtAl();
    return DisplaySampleEtAl();
}

qint32 frmReviewResults::DisplayPrevSelected()
{
    return PassOn("DisplayPrevSelected", [this]() -> qint32 {
        if (SampleMovePrevious())
            return Redisplay();
        if (!AtSampleBOF())
            return OperationFailed;
        return SampleMoveFirst() ? Redisplay() : OperationFailed;
    });
}

qint32 frmReviewResults::DisplayNextSelected()
{
    return PassOn("DisplayNextSelected", [this]() -> qint32 {
        if (SampleMoveNext())
            return Redisplay();
        if (!AtSampleEOF())
            return OperationFailed;
        return SampleMoveLast() ? Redisplay() : OperationFailed;
    });
}

qint32 frmReviewResults::DisplayPrevAll()
{
    return PassOn("DisplayPrevAll", [this] { return DisplayAcrossKinds(false); });
}

qint32 frmReviewResults::DisplayNextAll()
{
    return PassOn("DisplayNextAll", [this] { return DisplayAcrossKinds(true); });
}

// One step under All: within the kind while it has samples that way, else on to the nearest kind
// in that direction that has samples, entering it at its near end. There is no wrap-around:
// past the last kind (or before the first) the end sample stays displayed.
qint32 frmReviewResults::DisplayAcrossKinds(bool bForward)
{
    const qint32 lOldType = m_enCurrentType;
    if (bForward ? SampleMoveNext() : SampleMovePrevious())
        return Redisplay();
    if (!(bForward ? AtSampleEOF() : AtSampleBOF()))
        return OperationFailed;
    if (bForward)
        GoToNextType();
    else
        GoToPrevType();
    if (HasNoSampleRecords())
        return OperationFailed;
    bool bMoved = false;
    const bool bWrapped = bForward ? m_enCurrentType < lOldType : m_enCurrentType > lOldType;
    if (m_enCurrentType == lOldType) {
        bMoved = bForward ? SampleMoveLast() : SampleMoveFirst();
    } else if (bWrapped) {
        // The walk went round past the end: the old kind's end sample stays.
        m_enCurrentType = lOldType;
        bMoved = bForward ? SampleMoveLast() : SampleMoveFirst();
    } else {
        bMoved = bForward ? SampleMoveFirst() : SampleMoveLast();
    }
    if (!bMoved)
        return OperationFailed;
    if (m_enCurrentType != lOldType)
        ShowSampleFrame();
    return Redisplay();
}

void frmReviewResults::GoToPrevType()
{
    GoToType(-1);
}

void frmReviewResults::GoToNextType()
{
    GoToType(1);
}

// Steps round the kinds from the displayed one, re-reading each, until a kind with samples or
// the start comes round again (then re-read too).
void frmReviewResults::GoToType(qint32 nStep)
{
    const qint32 lStart = m_enCurrentType;
    do {
        m_enCurrentType = (m_enCurrentType - FirstType + nStep + LastType) % LastType + FirstType;
        SampleRefreshByDateTime();
    } while (HasNoSampleRecords() && m_enCurrentType != lStart);
}

SampleCollab *frmReviewResults::KindCollab() const
{
    switch (m_enCurrentType) {
    case PatientType:
        return m_objPatSampleCollab.get();
    case AdjustorType:
        return m_objAdjSampleCollab.get();
    case ControlType:
        return m_objCtlSampleCollab.get();
    case VerifierType:
        return m_objVerSampleCollab.get();
    default:
        return nullptr;
    }
}

bool frmReviewResults::SampleMoveFirst()
{
    SampleCollab *samples = KindCollab();
    return samples && samples->MoveFirst();
}

bool frmReviewResults::SampleMoveLast()
{
    SampleCollab *samples = KindCollab();
    return samples && samples->MoveLast();
}

bool frmReviewResults::SampleMoveNext()
{
    SampleCollab *samples = KindCollab();
    return samples && samples->MoveNext();
}

bool frmReviewResults::SampleMovePrevious()
{
    SampleCollab *samples = KindCollab();
    return samples && samples->MovePrevious();
}

bool frmReviewResults::SampleRefreshByDateTime()
{
    SampleCollab *samples = KindCollab();
    return samples && samples->RefreshByDateTime(m_dtStartDateTime, m_dtEndDateTime);
}

bool frmReviewResults::AtSampleEOF()
{
    SampleCollab *samples = KindCollab();
    return samples && samples->Eof();
}

bool frmReviewResults::AtSampleBOF()
{
    SampleCollab *samples = KindCollab();
    return samples && samples->Bof();
}

bool frmReviewResults::HasNoSampleRecords()
{
    return AtSampleEOF() && AtSampleBOF();
}

bool frmReviewResults::SampleGoToRec(qint32 lKey)
{
    SampleCollab *samples = KindCollab();
    if (lKey == 0 || !samples || !samples->MoveFirst())
        return false;
    return samples->GoToRec(lKey);
}
