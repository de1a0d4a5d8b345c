/*
 * Handles the row of result-type panels and the Previous and Next buttons. A panel click marks
 * that panel as chosen, stores the choice and opens the kind through m_steps in DisplayChoice;
 * choosing all types tries each kind from first to last until one is not empty. Previous and Next
 * step within the current kind or across kinds, depending on m_enResultChoice, and then Redisplay
 * clears and redraws the sample. The last three methods pass the current kind on to m_steps for
 * the search.
 */
#include "results/frmReviewResults.h"

#include "components/ReviewData.h"

// The row of result-type panels, Previous and Next over one kind or across the kinds, and the
// per-kind wrappers the search shares; where a step lands is the sample steps' decision.

namespace {

using ReviewKind::FirstType;
using ReviewKind::LastType;

} // namespace

void frmReviewResults::SSpnlResultChoice_Click(qint16 Index)
{
    ReportedWithSample("SSpnlResultChoice_Click", [this, Index] {
        for (qint16 index = SSpnlResultChoice.LBound(); index <= SSpnlResultChoice.UBound();
             ++index) {
            // Only the clicked panel shows as chosen.
            SSpnlResultChoice[index].ShowChosen(index == Index);
        }
        DisplayCode enCode = Shown;
        if (Index == AllTypes) {
            m_enResultChoice = AllTypes;
            // The loop stops on the first kind that is shown or fails, leaving m_enCurrentType on
            // it.
            for (m_enCurrentType = FirstType; m_enCurrentType <= LastType; ++m_enCurrentType) {
                enCode = DisplayChoice();
                if (enCode != KindEmpty)
                    break;
            }
            // Every kind was empty: the first kind's frame is shown and enCode stays KindEmpty,
            // which disables the buttons and is reported.
            if (m_enCurrentType > LastType) {
                m_enCurrentType = FirstType;
                ShowSampleFrame();
            }
        } else {
            m_enResultChoice = Index;
            m_enCurrentType = Index;
            enCode = DisplayChoice();
        }
        SetRRResLVFocus();
        // The side buttons stay usable only when a sample was shown.
        EnableSideButtons(enCode == Shown);
        if (enCode != Shown)
            DisplayFailed(enCode, "SSpnlResultChoice_Click");
    });
}

frmReviewResults::DisplayCode frmReviewResults::DisplayChoice()
{
    return PassOn("DisplayChoice", [this]() -> DisplayCode {
        ShowSampleFrame();
        ClearSampleDisplayEtAl();
        // Opens the kind within the date range; only OnFirst goes on to display a sample.
        switch (m_steps.Open(m_enCurrentType, m_dtStartDateTime, m_dtEndDateTime)) {
        case SampleSteps::OnFirst:
            break;
        case SampleSteps::KindEmpty:
            return KindEmpty;
        case SampleSteps::Failed:
            return OperationFailed;
        }
        // Enabled before the sample is drawn; the click handler then enables or disables them
        // again from the returned code.
        EnableSideButtons(true);
        return DisplaySampleEtAl();
    });
}

void frmReviewResults::SScmdTraverseChoice_Click(qint16 Index)
{
    ReportedWithSample("SScmdTraverseChoice_Click", [this, Index] {
        // Index 0 is Previous, and any other index is Next.
        const bool bPrevious = Index == 0;
        DisplayCode enCode = Shown;
        // A choice that is neither all types nor a single kind leaves enCode at Shown, and nothing
        // moves.
        if (m_enResultChoice == AllTypes)
            enCode = bPrevious ? DisplayPrevAll() : DisplayNextAll();
        else if (m_enResultChoice >= FirstType && m_enResultChoice <= LastType)
            enCode = bPrevious ? DisplayPrevSelected() : DisplayNextSelected();
        SetRRResLVFocus();
        if (enCode != Shown) {
            // On success the buttons are left as they were.
            EnableSideButtons(false);
            DisplayFailed(enCode, "SScmdTraverseChoice_Click");
        }
    });
}

frmReviewResults::DisplayCode frmReviewResults::Redisplay()
{
    ClearSampleDisplayEtAl();
    return DisplaySampleEtAl();
}

frmReviewResults::DisplayCode frmReviewResults::DisplayPrevSelected()
{
    return PassOn("DisplayPrevSelected", [this]() -> DisplayCode {
        return m_steps.StepWithinKind(m_enCurrentType, false) ? Redisplay() : OperationFailed;
    });
}

frmReviewResults::DisplayCode frmReviewResults::DisplayNextSelected()
{
    return PassOn("DisplayNextSelected", [this]() -> DisplayCode {
        return m_steps.StepWithinKind(m_enCurrentType, true) ? Redisplay() : OperationFailed;
    });
}

frmReviewResults::DisplayCode frmReviewResults::DisplayPrevAll()
{
    return PassOn("DisplayPrevAll", [this] { return DisplayAcrossKinds(false); });
}

frmReviewResults::DisplayCode frmReviewResults::DisplayNextAll()
{
    return PassOn("DisplayNextAll", [this] { return DisplayAcrossKinds(true); });
}

frmReviewResults::DisplayCode frmReviewResults::DisplayAcrossKinds(bool bForward)
{
    const qint32 lOldType = m_enCurrentType;
    if (!m_steps.StepAcrossKinds(m_enCurrentType, bForward, m_dtStartDateTime, m_dtEndDateTime))
        return OperationFailed;
    // The frame is swapped only when the step landed on another kind.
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
