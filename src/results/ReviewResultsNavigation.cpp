#include "results/frmReviewResults.h"

#include "components/ReviewData.h"

// The row of result-type panels, Previous and Next over one kind or across the kinds, and the
// per-kind wrappers the search shares; where a step lands is the sample steps' decision.

namespace {

constexpr qint32 FirstType = SampleSteps::FirstKind;
constexpr qint32 LastType = SampleSteps::LastKind;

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
        const qint32 lOpening = m_steps.Open(m_enCurrentType, m_dtStartDateTime, m_dtEndDateTime);
        if (lOpening != SampleSteps::OnFirst)
            return lOpening;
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
        return m_steps.StepWithinKind(m_enCurrentType, false) ? Redisplay() : OperationFailed;
    });
}

qint32 frmReviewResults::DisplayNextSelected()
{
    return PassOn("DisplayNextSelected", [this]() -> qint32 {
        return m_steps.StepWithinKind(m_enCurrentType, true) ? Redisplay() : OperationFailed;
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

qint32 frmReviewResults::DisplayAcrossKinds(bool bForward)
{
    const qint32 lOldType = m_enCurrentType;
    if (!m_steps.StepAcrossKinds(m_enCurrentType, bForward, m_dtStartDateTime, m_dtEndDateTime))
        return OperationFailed;
    if (m_enCurrentType != lOldType)
        ShowSampleFrame();
    return Redisplay();
}

bool frmReviewResults::SampleRefreshByDateTime()
{
    return m_steps.SampleRefreshByDateTime(m_enCurrentType, m_dtStartDateTime, m_dtEndDateTime);
}

bool frmReviewResults::HasNoSampleRecords()
{
    return m_steps.HasNoSampleRecords(m_enCurrentType);
}

bool frmReviewResults::SampleGoToRec(qint32 lKey)
{
    return m_steps.SampleGoToRec(m_enCurrentType, lKey);
}
