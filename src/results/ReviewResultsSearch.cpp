// The search: the criteria of the search dialog restrict the displayed kind's samples within
// the range, the matches are listed on the found-results panel, and the chosen sample (or the
// one shown before) comes back with the whole range behind it.
#include "results/frmReviewResults.h"

#include "components/ReviewData.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/BusyPointer.h"
#include "results/FoundSampleRows.h"
#include "results/ReviewRules.h"
#include "results/SampleSearch.h"
#include "session/HeldForm.h"
#include "session/ListHeaderLabels.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"

namespace {

constexpr qint32 ScreenHelpContext = 20;
constexpr qint32 AnyTestText = 9;
// The panel lists samples: its title and its request name them so.
constexpr std::array<qint32, 3> PanelLines = {5951, 5952, 1112};
// The hidden last column holds the sample's key.
constexpr qint16 KeyColumn = FoundSampleRows::KeyColumn;

} // namespace

void frmReviewResults::SScmdSearch_Click()
{
    Reported(
        "SScmdSearch_Click",
        [this] {
            EnableForms(false);
            if (m_enResultChoice < PatientType || m_enResultChoice > VerifierType) {
                EnableForms(true);
                return;
            }
            frmSearch &dialog = SearchDialog();
            dialog.SetCaptions(SampleSearch::DialogType(m_enResultChoice));
            dialog.cboTests.Clear();
            if (const auto tests = m_samples.Patient().TestNames()) {
                for (const QString &test : *tests)
                    dialog.cboTests.AddItem(test);
            }
            dialog.Show(vbModeless);
            if (dialog.Enabled())
                dialog.txtSearchField[0].SetFocus();
            SessionToolBar().SetHelpContext(SScmdSearch.HelpContextID());
        },
        [] { EnableForms(true); });
}

frmSearch &frmReviewResults::SearchDialog()
{
    if (!m_frmSearchCriteriaDialog) {
        auto *dialog = new frmSearch;
        HoldForm(m_frmSearchCriteriaDialog, dialog, this);
        connect(dialog, &frmSearch::SearchCriteria, this,
                &frmReviewResults::m_frmSearchCriteriaDialog_SearchCriteria);
    }
    return *m_frmSearchCriteriaDialog;
}

void frmReviewResults::m_frmSearchCriteriaDialog_SearchCriteria(
    bool bCancel, const QString &sField1, const QString &sField2, const QString &sField3,
    const QString &sField4, const QString &sField5, const QString &sField6, const QString &sField7)
{
    Reported(
        "m_frmSearchCriteriaDialog_SearchCriteria",
        [&] {
            // The dialog has answered and goes: the next search opens a new one.
            DropForm(m_frmSearchCriteriaDialog, this);
            EnableForms(true);
            TakeBackFromDialog(m_bFromSearchDialog);
            SetRRResLVFocus();
            m_sTestFilter.clear();
            if (!bCancel)
                RunSearch({sField1, sField2, sField3, sField4, sField5, sField6, sField7});
            SessionToolBar().SetHelpContext(ScreenHelpContext);
        },
        [] { EnableForms(true); });
}

// A search may read and list a year of samples: the operator sees it working.
void frmReviewResults::RunSearch(const QStringList &fields)
{
    const BusyPointer busy;
    SampleCollab *samples = KindCollab();
    m_lPrevSampleKey = samples && !samples->Eof() && !samples->Bof() ? samples->PrimaryKey() : 0;
    // Every criterion reaches the record object as a value; blank ones restrict nothing.
    const SampleSearch::Request request = SampleSearch::RequestFor(m_enCurrentType, fields);
    m_sTestFilter = request.testFilter;
    const bool bSearched = m_samples.Search(request, m_dtStartDateTime, m_dtEndDateTime);
    const SampleSearch::Next next = SampleSearch::AfterSearch(bSearched, HasNoSampleRecords());
    if (next == SampleSearch::ListFound) {
        DisplayFoundRes();
        return;
    }
    m_sTestFilter.clear();
    DisplayRecordByKey(m_lPrevSampleKey, next);
}

void frmReviewResults::DisplayFoundRes()
{
    PassOn(
        "DisplayFoundRes",
        [this] {
            for (qint16 i = 0; i < lblFoundResPnlLabels.Count(); ++i)
                lblFoundResPnlLabels[i].setCaption(DialogText(PanelLines[i]));
            SetupFoundResLV();
            lstvFoundResults.ListItems().Clear();
            const bool bListed = ListFoundSamples();
            m_sTestFilter.clear();
            const SampleSearch::Next next =
                SampleSearch::AfterListing(bListed, lstvFoundResults.ListItems().Count());
            if (next != SampleSearch::ListFound) {
                DisplayRecordByKey(m_lPrevSampleKey, next);
                return;
            }
            fraContainer.setEnabled(false);
            FitColumnsUnderLabels(lstvFoundResults, lblFoundResHeaderLabels);
            SSpnlFoundRes.setVisible(true);
            ScrollSelectLV(lstvFoundResults);
        },
        // A failure takes the panel down with it: the screen never stays enabled under it.
        [this] {
            SSpnlFoundRes.setVisible(false);
            fraContainer.setEnabled(true);
        });
}

// One row per match in the record object's order; patients and controls only when they have a
// result of the chosen test. The list takes the rows whole, as the record object lists the
// matches. False when a test's results could not be read, which lists nothing.
bool frmReviewResults::ListFoundSamples()
{
    const std::shared_ptr<const SampleListing> listing = KindCollab()->Listing();
    const bool bFiltered = SampleSearch::ChecksEachSample(m_enCurrentType, m_sTestFilter);
    const QString sTest = m_sTestFilter.isEmpty() ? DialogText(AnyTestText) : m_sTestFilter;
    const auto found = std::make_shared<FoundSampleRows>(m_enCurrentType, listing, sTest);
    if (!bFiltered)
        found->appendAll();
    for (qint32 row = 0; bFiltered && row < listing->Count(); ++row) {
        const TestFilter filtered = FilterResults(listing->PrimaryKey(row), m_sTestFilter);
        if (filtered == TestFilter::Failed)
            return false;
        if (filtered == TestFilter::Keeps)
            found->append(row);
    }
    lstvFoundResults.ListItems().SetRows(found);
    return true;
}

void frmReviewResults::SetupFoundResLV()
{
    PassOn("SetupFoundResLV", [this] {
        const ReviewRules::FoundLayout &layout = ReviewRules::FoundLayoutOf(m_enCurrentType);
        double dLeft = lblFoundResHeaderLabels[0].Left();
        for (qint16 index = 0; index < lblFoundResHeaderLabels.Count(); ++index) {
            Label &header = lblFoundResHeaderLabels[index];
            const ReviewRules::FoundHeader &design = layout.headers[std::size_t(index)];
            const bool bUsed = design.lText != 0;
            header.setCaption(bUsed ? DialogText(design.lText) : QString());
            header.Move(bUsed ? dLeft : 0, header.Top(), design.dWidth, header.Height());
            header.setVisible(bUsed);
            dLeft += design.dWidth;
        }
        ColumnHeaderCollection &columns = lstvFoundResults.ColumnHeaders();
        columns.Clear();
        for (qint16 column = 1; column <= KeyColumn; ++column)
            columns.Add(QString(), layout.headers[std::size_t(column - 1)].dWidth,
                        column == 1 ? lvwColumnLeft : lvwColumnCenter);
        columns.Add(QString(), 0, lvwColumnLeft);
        ColumnHeader &narrowed = columns.Item(layout.nNarrowedColumn);
        narrowed.setWidth(narrowed.Width() - layout.dNarrowBy);
    });
}

frmReviewResults::TestFilter frmReviewResults::FilterResults(qint32 lSampleKey,
                                                             const QString &sTest)
{
    return PassOn("FilterResults", [&]() -> TestFilter {
        if (!m_objResultsCollab->FetchBySample(lSampleKey, sTest))
            return TestFilter::Failed;
        return m_objResultsCollab->Eof() && m_objResultsCollab->Bof() ? TestFilter::Drops
                                                                      : TestFilter::Keeps;
    });
}

// The last row starts selected, in view and with the focus, however many rows there are.
void frmReviewResults::ScrollSelectLV(ListView &list)
{
    PassOn("ScrollSelectLV", [&] {
        if (!list.Enabled())
            return;
        const qint32 lRows = list.ListItems().Count();
        if (lRows == 0)
            return;
        ListItem &last = list.ListItems().Item(lRows);
        last.EnsureVisible();
        last.setSelected(true);
        list.SetFocus();
    });
}

void frmReviewResults::DisplayRecordByKey(qint32 lKey, SampleSearch::Next next)
{
    PassOn(
        "DisplayRecordByKey",
        [&] {
            m_lPrevSampleKey = 0;
            SSpnlFoundRes.setVisible(false);
            fraContainer.setEnabled(true);
            bool bDone = SampleRefreshByDateTime();
            if (lKey != 0) {
                ClearSampleDisplayEtAl();
                bDone = SampleGoToRec(lKey) && bDone;
                if (bDone) {
                    const DisplayCode enCode = DisplaySampleEtAl();
                    bDone = enCode == Shown || enCode == KindEmpty;
                }
            }
            if (!bDone || next == SampleSearch::BackFailed)
                DisplayFailed(OperationFailed, "DisplayRecordByKey");
            else if (next == SampleSearch::BackNothingFound)
                DisplayFailed(KindEmpty, "DisplayRecordByKey");
        },
        [this] { fraContainer.setEnabled(true); });
}

void frmReviewResults::SScmdFoundResOK_Click()
{
    ReportedWithAddition(
        TypeName(), "SScmdFoundResOK_Click", m_sCurrentSampleID,
        [this] {
            ListItem *row = lstvFoundResults.SelectedItem();
            if (!row)
                return;
            DisplayRecordByKey(row->SubItems(KeyColumn).toInt(), SampleSearch::BackQuietly);
        },
        [this] { fraContainer.setEnabled(true); });
}

void frmReviewResults::SScmdFoundResCancel_Click()
{
    Reported(
        "SScmdFoundResCancel_Click",
        [this] { DisplayRecordByKey(m_lPrevSampleKey, SampleSearch::BackQuietly); },
        [this] { fraContainer.setEnabled(true); });
}
