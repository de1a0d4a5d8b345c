/*
 * Shows the frame of the current kind with the sample's fields, the ranges list, the read date and
 * time, the selected date range, the side buttons and the focus. DisplaySampleEtAl fills the
 * frame's labels from m_samples and hands the sample's primary key to DisplayResultsEtAl. Clearing
 * runs from the sample labels to the results list to the ranges list. DisplayRefRanges fills the
 * ranges list by kind through RangeRows, and row clicks use RowRanges to read a listed row's
 * values back. The format wrappers turn invalid input and the formatter's InvalidValue error into
 * empty text.
 */
#include "results/frmReviewResults.h"

#include "components/AdjustorLevel.h"
#include "components/ComError.h"
#include "components/DisplayText.h"
#include "components/Formatter.h"
#include "components/ReviewData.h"
#include "components/VerifierRangeText.h"
#include "dialogs/DialogTexts.h"
#include "results/RangeRows.h"
#include "results/ResultRowClick.h"
#include "results/ReviewRules.h"
#include "results/SampleFrames.h"
#include "results/SampleSearch.h"

#include <QLocale>

// The frame of the displayed kind with the sample's fields, the reference or control ranges,
// the date and time labels, the side buttons and the focus.

namespace {

constexpr qint32 AllDatesText = 72;
constexpr qint32 RangeToText = 573;

} // namespace

void frmReviewResults::ShowSampleFrame()
{
    // A kind without a frame changes nothing, not even the traversal caption.
    const SampleFrames::Frame *shown = SampleFrames::Of(m_enCurrentType);
    if (!shown)
        return;
    for (qint16 frame = 0; frame < fraSampleDisplay.Count(); ++frame)
        fraSampleDisplay[frame].setVisible(frame == shown->index);
    fraTraversalSelector.setCaption(DialogText(shown->traversalText));
}

void frmReviewResults::EnableSideButtons(bool bEnable)
{
    SScmdTraverseChoice[0].setEnabled(bEnable);
    SScmdTraverseChoice[1].setEnabled(bEnable);
    SScmdPrint.setEnabled(bEnable);
    // Whether search is offered depends on the enable flag, the choice and whether the kind has
    // records.
    SScmdSearch.setEnabled(SampleSearch::Offered(bEnable, m_enResultChoice, HasNoSampleRecords()));
}

void frmReviewResults::ClearSampleDisplayEtAl()
{
    PassOn("ClearSampleDisplayEtAl", [this] {
        if (const SampleFrames::Frame *shown = SampleFrames::Of(m_enCurrentType)) {
            // Only label indices that exist in the control array are cleared.
            for (qint16 index = shown->firstValue; index <= shown->lastValue; ++index) {
                if (lblSampleInfoValues.Exists(index))
                    lblSampleInfoValues[index].setCaption(QString());
            }
        }
        ClearResultsDisplayEtAl();
    });
}

void frmReviewResults::ClearResultsDisplayEtAl()
{
    PassOn("ClearResultsDisplayEtAl", [this] {
        lblSampleReadValueDate.setCaption(QString());
        lblSampleReadValueTime.setCaption(QString());
        lstvRRResultsData.ListItems().Clear();
        ClearRefRangesDisplay();
    });
}

void frmReviewResults::ClearRefRangesDisplay()
{
    PassOn("ClearRefRangesDisplay", [this] {
        // An adjustor has no ranges: the list is only hidden.
        if (m_enCurrentType == AdjustorType) {
            lstvRefRanges.setVisible(false);
            return;
        }
        if (m_enCurrentType == PatientType)
            lblSampleInfoValues[9].setCaption(QString());
        lstvRefRanges.ListItems().Clear();
        lstvRefRanges.setVisible(true);
    });
}

Label &frmReviewResults::DilutionLabel()
{
    // The label index comes from the frame of the current kind.
    return lblSampleInfoValues[SampleFrames::Of(m_enCurrentType)->dilutionValue];
}

frmReviewResults::DisplayCode frmReviewResults::DisplaySampleEtAl()
{
    return PassOn("DisplaySampleEtAl", [this]() -> DisplayCode {
        SampleCollab *samples = KindCollab();
        if (!samples)
            return Shown;
        // Dates go through FormatDate, and counts are shown with no decimals.
        const ReviewSampleRecords::Formats formats{
            [this](const QDate &dtValue) { return FormatDate(dtValue); },
            [this](double dCounts) {
                return FormatNumber(dCounts, 0);
            }};
        for (const auto &[index, sText] : m_samples.FieldTexts(m_enCurrentType, formats))
            lblSampleInfoValues[index].setCaption(sText);
        return DisplayResultsEtAl(samples->PrimaryKey());
    });
}

RangeRows::Code frmReviewResults::DisplayRefRanges(qint32 lRangesKey, const QString &sText,
                                                   double dRangeFactor, qint16 nDecimals,
                                                   double dUnitFactor)
{
    return PassOn("DisplayRefRanges", [&]() -> RangeRows::Code {
        // Controls keep their earlier rows so that each result row's ranges can be added below the
        // last.
        if (m_enCurrentType != ControlType)
            ClearRefRangesDisplay();
        const RangeRows rows(m_enNumberFormat);
        const auto add = [this](const QString &sName, const QString &sRange) {
            lstvRefRanges.ListItems().Add(sName).setSubItems(1, sRange);
        };
        switch (m_enCurrentType) {
        case PatientType:
            lblSampleInfoValues[9].setCaption(sText);
            return rows.Patient(*m_objPatRangesCollab, lRangesKey, dRangeFactor, nDecimals,
                                dUnitFactor, add);
        case ControlType:
            return rows.Control(*m_objCtlRangesCollab, lRangesKey, sText, dRangeFactor, nDecimals,
                                dUnitFactor, add);
        case VerifierType:
            // A verifier gets a single row built from its low and high range; the key and factors
            // are not used.
            add(sText,
                VerifierRangeText(
                    DisplayText({m_enDateFormat, m_enTimeFormat, m_enNumberFormat}, m_objFormatter),
                    m_samples.Verifier().VerifierLowRange(),
                    m_samples.Verifier().VerifierHighRange()));
            return RangeRows::Shown;
        default:
            return RangeRows::Shown;
        }
    });
}

void frmReviewResults::DisplayDateTimeRange()
{
    PassOn("DisplayDateTimeRange", [this] {
        // With neither end set, the label shows the all-dates text; with only one set, the other
        // side formats to empty text.
        if (!m_dtStartDateTime.isValid() && !m_dtEndDateTime.isValid()) {
            lblDateTimeRangeSelected.setCaption(DialogText(AllDatesText));
            return;
        }
        lblDateTimeRangeSelected.setCaption(FormatDateTime(m_dtStartDateTime) +
                                            QStringLiteral("  ") + DialogText(RangeToText) +
                                            QStringLiteral("  ") + FormatDateTime(m_dtEndDateTime));
    });
}

void frmReviewResults::DisplayResultsFrameDateTime()
{
    PassOn("DisplayResultsFrameDateTime", [this] {
        SampleCollab *samples = KindCollab();
        if (!samples)
            return;
        const QDateTime dtRead = samples->TimeRead();
        lblSampleReadValueDate.setCaption(FormatDate(dtRead));
        lblSampleReadValueTime.setCaption(FormatTime(dtRead));
    });
}

void frmReviewResults::SetRRResLVFocus()
{
    // A screen disabled under a dialog keeps the focus where the dialog has it.
    if (lstvRRResultsData.Enabled() && Visible() && Enabled())
        lstvRRResultsData.SetFocus();
}

void frmReviewResults::ScrollSelectResults(bool bSelect)
{
    PassOn("ScrollSelectResults", [this, bSelect] {
        // A disabled list is left untouched, with no scroll and no selection.
        if (!lstvRRResultsData.Enabled())
            return;
        // Item is 1-based; callers call this only when rows are listed.
        ListItem &first = lstvRRResultsData.ListItems().Item(1);
        first.EnsureVisible();
        first.setSelected(bSelect);
        SetRRResLVFocus();
    });
}

void frmReviewResults::lstvRRResultsData_ItemClick(ListItem *Item)
{
    Reported("lstvRRResultsData_ItemClick", [this, Item] {
        if (!Item)
            return;
        // The action depends on the kind and the row's decimals cell, where separator and ratio
        // rows hold the marker.
        switch (ResultRowClick::ActionFor(m_enCurrentType, Item->SubItems(DecimalsColumn))) {
        case ResultRowClick::Deselect:
            Item->setSelected(false);
            return;
        case ResultRowClick::ClearRanges:
            Item->setSelected(false);
            lblSampleInfoValues[5].setCaption(QString());
            ClearRefRangesDisplay();
            return;
        case ResultRowClick::ShowRanges:
            break;
        }
        Item->setSelected(true);
        lblSampleInfoValues[5].setCaption(Item->SubItems(DilutionColumn));
        if (RowRanges(*Item) == RangeRows::Failed)
            DisplayFailed(OperationFailed, "lstvRRResultsData_ItemClick");
    });
}

// The ranges of the result a row of the results list shows.
RangeRows::Code frmReviewResults::RowRanges(ListItem &row)
{
    // An empty cell reads as 0, so a row without a ranges key asks for key 0.
    return DisplayRefRanges(row.SubItems(RangesKeyColumn).toInt(), row.Text(),
                            row.SubItems(RangeFactorColumn).toDouble(),
                            qint16(row.SubItems(DecimalsColumn).toInt()),
                            row.SubItems(UnitFactorColumn).toDouble());
}

// The format wrappers: an empty text for no value and for what the formatter cannot read.
namespace {

// Errors other than InvalidValue are thrown on.
template <typename Call> QString Formatted(Call &&call)
{
    try {
        return call();
    } catch (const ComError &error) {
        if (error.number() == ComError::InvalidValue)
            return QString();
        throw;
    }
}

} // namespace

QString frmReviewResults::FormatDate(const QDateTime &dtValue)
{
    // Only the date part is formatted.
    return dtValue.isValid() ? FormatDate(dtValue.date()) : QString();
}

QString frmReviewResults::FormatDate(const QDate &dtValue)
{
    return PassOn("FormatDate", [&] {
        if (!dtValue.isValid())
            return QString();
        return Formatted([&] { return m_objFormatter->FormatDate(dtValue, 1, m_enDateFormat); });
    });
}

QString frmReviewResults::FormatTime(const QDateTime &dtValue)
{
    return PassOn("FormatTime", [&] {
        if (!dtValue.isValid())
            return QString();
        return Formatted([&] { return m_objFormatter->FormatTime(dtValue, m_enTimeFormat); });
    });
}

QString frmReviewResults::FormatDateTime(const QDateTime &dtValue)
{
    return PassOn("FormatDateTime", [&] {
        if (!dtValue.isValid())
            return QString();
        return Formatted([&] {
            return m_objFormatter->FormatDateTime(dtValue, dtValue, m_enTimeFormat, 1,
                                                  m_enDateFormat);
        });
    });
}

QString frmReviewResults::FormatNumber(double dValue, qint16 nDecimals)
{
    return PassOn("FormatNumber", [&] {
        return Formatted([&] {
            return m_objFormatter->FormatNumber(
                QString::number(dValue, 'f', QLocale::FloatingPointShortest), m_enNumberFormat, 1,
                nDecimals, 0);
        });
    });
}
