/*
 * Fills the results list of the displayed sample and its reference-ranges list. DisplayResultsEtAl
 * fetches the sample's results and ratio definitions, lists each result that stands alone as a
 * plain row, then adds one group per ratio, and ends with FinishResultsDisplay, which selects a
 * row and shows ranges by kind. DisplayResultRow stores each ratio member's cell, units and
 * decimals in m_listedRatio, which RatioRowText reads and DisplaySpecialRow resets, so both member
 * rows must be listed before their ratio row. Each row also carries its ranges key, range factor,
 * decimals and unit factor in further columns, which RowRanges reads back later.
 */
#include "results/frmReviewResults.h"

#include "components/ComError.h"
#include "components/ReportManager.h"
#include "components/ReviewData.h"
#include "components/ReviewErrors.h"
#include "dialogs/DialogTexts.h"
#include "platform/controls/VbError.h"
#include "results/ReviewRules.h"
#include "rules/RatioValue.h"
#include "rules/ResultText.h"
#include "session/ErrorReporting.h"
#include "session/SessionObjects.h"

#include <QLocale>
#include <algorithm>
#include <optional>

// The results list of the displayed sample: a row per result that is no ratio member, then a
// group per ratio (numerator, denominator, the ratio), for an adjustor two summary rows; and the
// ranges of the rows.

namespace {

// Header texts, alignments and the design widths of the visible columns; column 6 gives room
// to the list's scroll bar.
struct ResultColumnDesign
{
    // Dialog text number of the header caption, turned into text by DialogText.
    qint32 lText;
    qint16 nAlignment;
};
// Seven visible columns in display order; the array index is both the column position and the
// index into lblResultsHeaderLabels.
constexpr ResultColumnDesign ResultColumns[] = {
    {1161, lvwColumnLeft}, {461, lvwColumnLeft},   {587, lvwColumnCenter}, {283, lvwColumnCenter},
    {146, lvwColumnRight}, {166, lvwColumnCenter}, {570, lvwColumnCenter},
};
constexpr double ScrollBarRoom = 145;
// Zero-width columns appended after the visible ones, one per extra value a row carries.
constexpr qint16 HiddenColumns = 6;
constexpr double RangeNameWidth = 1100;
constexpr double RangeTextWidth = 1860;

// Put in the decimals column of separator and ratio rows; FinishResultsDisplay and the row click
// use it to tell those rows from result rows.
const QString Special = QStringLiteral("SPECIAL");
// Foreground colour for results that are not normal, for failed ratio rows and for the left-out
// replicate line.
constexpr OleColor NotNormalColor = 0x0000FF;

// Row roles.
constexpr qint16 PlainRow = 1;
// PlainRow, NumeratorRow and DenominatorRow go only to DisplayResultRow, and SeparatorRow and
// RatioRow only to DisplaySpecialRow, so the values 1 and 2 shared by the two sets never meet.
constexpr qint16 NumeratorRow = 2;
constexpr qint16 DenominatorRow = 3;
constexpr qint16 SeparatorRow = 1;
constexpr qint16 RatioRow = 2;

// Dialog text numbers of the fixed texts this list builds.
constexpr qint32 ErrorText = 216;
constexpr qint32 MeanCountsText = 333;
constexpr qint32 CVText = 155;
constexpr qint32 PercentText = 4;
constexpr qint32 LeftOutText = 5804;

constexpr qint32 CupAccessionNameText = 5959;
constexpr qint32 CupNameText = 5960;
// What CalculateRatio returns when it gives no ratio; RatioRowText then shows the error text.
const QString NoRatio = QStringLiteral("-999");

// Never returns; every display step that fails ends the whole results display through this throw.
[[noreturn]] void RaiseDisplayError(qint32 lNumber)
{
    throw ComError(lNumber, QString(), QStringLiteral("The sample's results cannot be shown."));
}

} // namespace

void frmReviewResults::SetupResultsLV()
{
    PassOn("SetupResultsLV", [this] {
        ColumnHeaderCollection &columns = lstvRRResultsData.ColumnHeaders();
        // Clearing first keeps a repeated setup from appending a second set of columns.
        columns.Clear();
        for (qint16 index = 0; index < qint16(std::size(ResultColumns)); ++index) {
            Label &header = lblResultsHeaderLabels[index];
            header.setCaption(DialogText(ResultColumns[index].lText));
            // The column takes its header label's width, less the scroll bar room for the time
            // column; for example, a 2000-wide time label gives a 1855-wide column.
            const double dWidth = header.Width() - (index == TimeColumn ? ScrollBarRoom : 0.0);
            columns.Add(header.Caption(), dWidth, ResultColumns[index].nAlignment);
        }
        for (qint16 index = 0; index < HiddenColumns; ++index)
            columns.Add(QString(), 0, lvwColumnCenter);
    });
}

void frmReviewResults::SetupRefRangesLV()
{
    PassOn("SetupRefRangesLV", [this] {
        ColumnHeaderCollection &columns = lstvRefRanges.ColumnHeaders();
        columns.Clear();
        columns.Add(QString(), RangeNameWidth, lvwColumnLeft);
        columns.Add(QString(), RangeTextWidth, lvwColumnLeft);
    });
}

frmReviewResults::DisplayCode frmReviewResults::DisplayResultsEtAl(qint32 lSampleKey)
{
    return PassOn("DisplayResultsEtAl", [this, lSampleKey]() -> DisplayCode {
        // Emptied so that member values from the previous sample cannot reach a ratio row of this
        // one.
        m_listedRatio = {};
        m_sCurrentSampleID = CurrentSampleName();
        // Notices are reported unless the same sample is read again; for example, re-reading key
        // 42 while 42 is listed gives false, so its ratio faults are not reported a second time.
        m_bReportRatioNotices = !m_bReadingAgain || lSampleKey != m_lListedSampleKey;
        m_lListedSampleKey = lSampleKey;
        ResultsCollab &results = *m_objResultsCollab;
        if (!results.FetchBySample(lSampleKey, QString()))
            RaiseDisplayError(ReviewError::ResultsNotShown);
        DisplayResultsFrameDateTime();
        // Eof and Bof together mean no results; the list stays empty, and FinishResultsDisplay is
        // not reached, so no row is selected and no ranges are shown.
        if (results.Eof() && results.Bof())
            return Shown;

        // Built from the ratio definitions, which also fetches the ratio records that RatioRowText
        // later walks.
        const ResultOrder order(RatioMembers(lSampleKey));
        DisplayCode enCode = Shown;
        for (bool bMoved = results.MoveFirst(); !results.Eof(); bMoved = results.MoveNext()) {
            // A move that fails short of the end ends the walk; it would not get further.
            if (!bMoved) {
                enCode = OperationFailed;
                break;
            }
            // Ratio members are left out here, because each is listed inside its ratio group.
            if (!order.StandsAlone(results.ResultID()))
                continue;
            if (!DisplayResultRow(PlainRow))
                RaiseDisplayError(ReviewError::ResultsNotShown);
        }
        if (!order.Ratios().isEmpty()) {
            // The last ratio row's answer is the code, and a row that fails raises: after the
            // groups the results count as shown, whatever the walk above met.
            DisplayRatioGroups(order.Ratios());
            enCode = Shown;
        }
        // Only a clean walk goes on to selection and ranges; an OperationFailed from the walk is
        // returned as it is.
        if (enCode == Shown)
            enCode = FinishResultsDisplay();
        return enCode;
    });
}

// Without an accession the name holds the cup number alone; otherwise the cup number fills the
// first placeholder and the accession the second.
QString frmReviewResults::CurrentSampleName()
{
    const qint16 nCup = KindCollab()->SampleCupNum();
    const QString sAccession = m_samples.Accession(m_enCurrentType);
    return sAccession.isEmpty() ? DialogText(CupNameText).arg(nCup)
                                : DialogText(CupAccessionNameText).arg(nCup).arg(sAccession);
}

// The sample's ratios by their members' result IDs, in ratio order.
QList<ResultOrder::Ratio> frmReviewResults::RatioMembers(qint32 lSampleKey)
{
    RatioResultsCollab &ratios = *m_objRatioResultsCollab;
    if (!ratios.FetchBySample(lSampleKey))
        RaiseDisplayError(ReviewError::ResultsNotShown);
    QList<ResultOrder::Ratio> members;
    // Either end flag set is taken as an empty set, and the sample has no ratios.
    if (ratios.Eof() || ratios.Bof())
        return members;
    // A failed move ends the list quietly here, unlike the results walk, which reports it.
    for (bool bMoved = ratios.MoveFirst(); bMoved && !ratios.Eof(); bMoved = ratios.MoveNext())
        members.append({ratios.NumeratorResultID(), ratios.DenominatorResultID()});
    return members;
}

// Each group is a separator (only when rows are already listed), the numerator row, the
// denominator row and the ratio row; any step that fails raises.
void frmReviewResults::DisplayRatioGroups(const QList<ResultOrder::Ratio> &members)
{
    ResultsCollab &results = *m_objResultsCollab;
    for (const ResultOrder::Ratio &ratio : members) {
        // With no plain rows, the first group starts at the top with no separator above it.
        if (lstvRRResultsData.ListItems().Count() > 0 && !DisplaySpecialRow(SeparatorRow, 0, 0))
            RaiseDisplayError(ReviewError::ResultsNotShown);
        for (const auto &[lResultID, nRole] : {std::pair{ratio.numerator, NumeratorRow},
                                               std::pair{ratio.denominator, DenominatorRow}}) {
            // The cursor is rewound before each search; this moves the results cursor, so it must
            // come after the walk over the plain rows.
            results.MoveFirst();
            if (!results.FindResult(lResultID) || !DisplayResultRow(nRole))
                RaiseDisplayError(ReviewError::RatioMemberNotShown);
        }
        if (!DisplaySpecialRow(RatioRow, ratio.numerator, ratio.denominator))
            RaiseDisplayError(ReviewError::RatioRowNotShown);
    }
}

// Lists the current record of the results collaborator as a new row; false reports a failure,
// which callers turn into a display error.
bool frmReviewResults::DisplayResultRow(qint16 nRowRole)
{
    try {
        ResultsCollab &results = *m_objResultsCollab;
        // The test name becomes the row's text, which RowRanges later passes on as the range name.
        ListItem &row = lstvRRResultsData.ListItems().Add(results.TestName());
        const qint32 lStatus = results.Status();
        QString sCell;
        QString sUnits;
        // From status 20 upward the row shows result text, flags and units from the result-text
        // collaborator; below that it shows only the status text, and a text number of 0 leaves
        // the cell empty.
        if (lStatus >= 20) {
            const QString sText =
                m_objResultTextCollab->GetResultText(results.ResultID(), m_nResultTextMode)
                    .trimmed();
            const QString sFlags = m_objResultTextCollab->Flags().trimmed();
            // A result of type 3 shows no units, and a ratio member of that type passes empty
            // units to RatioFaultOf.
            sUnits =
                results.ResultType() == 3 ? QString() : m_objResultTextCollab->Units().trimmed();
            sCell = ReviewRules::ResultCell(sText, sFlags);
            row.setSubItems(ResultColumn, sCell);
            if (!m_objResultTextCollab->IsNormal())
                row.setSubItemForeColor(ResultColumn, NotNormalColor);
            row.setSubItems(UnitsColumn, sUnits);
        } else if (const qint32 lText = ReviewRules::StatusTextNumber(lStatus); lText != 0) {
            row.setSubItems(ResultColumn, DialogText(lText));
        }
        row.setSubItems(KitLotColumn, KitLotText(results.KitLot()));
        row.setSubItems(CountsColumn, FormatNumber(results.CPS(), 0));
        row.setSubItems(DateColumn, FormatDate(results.ResultTime()));
        row.setSubItems(TimeColumn, FormatTime(results.ResultTime()));
        // Only patient and control rows carry a ranges key; every other kind stores 0.
        const qint32 lRangesKey = m_enCurrentType == PatientType   ? results.PatRangesKey()
                                  : m_enCurrentType == ControlType ? results.CtlRangesKey()
                                                                   : 0;
        row.setSubItems(RangesKeyColumn, QString::number(lRangesKey));
        if (lStatus >= 20)
            row.setSubItems(DilutionColumn, QString::number(results.Dilution()));
        // A verifier's range list is filled once, from the first listed row; later rows find it no
        // longer empty.
        if (m_enCurrentType == VerifierType && lstvRefRanges.ListItems().Count() == 0 &&
            DisplayRefRanges(0, results.TestName(), 0, results.Decimals(), results.UnitFactor()) ==
                RangeRows::Failed)
            return false;
        row.setSubItems(ExtraTextColumn, results.ExtraText());
        row.setSubItems(RangeFactorColumn, QString::number(results.RangeFactor()));
        row.setSubItems(DecimalsColumn, QString::number(results.Decimals()));
        row.setSubItems(UnitFactorColumn,
                        QString::number(results.UnitFactor(), 'g', QLocale::FloatingPointShortest));
        // A member whose status is below 20 leaves empty text and units here, which RatioFaultOf
        // receives.
        if (nRowRole == NumeratorRow)
            m_listedRatio.numerator = {sCell, sUnits, results.Decimals()};
        else if (nRowRole == DenominatorRow)
            m_listedRatio.denominator = {sCell, sUnits, results.Decimals()};
        return true;
    } catch (const ComError &) {
        return false;
    }
}

bool frmReviewResults::DisplaySpecialRow(qint16 nRowRole, qint32 lNumeratorID,
                                         qint32 lDenominatorID)
{
    try {
        // Separator and ratio rows have no test name, so RowRanges and ranges lookups find no name
        // on them.
        ListItem &row = lstvRRResultsData.ListItems().Add(QString());
        if (nRowRole == RatioRow) {
            bool bFailed = false;
            row.setSubItems(ResultColumn, RatioRowText(lNumeratorID, lDenominatorID, bFailed));
            if (bFailed)
                row.setSubItemForeColor(ResultColumn, NotNormalColor);
            // Reset after each ratio row so the next group starts with no member values.
            m_listedRatio = {};
        }
        // Blanks every column from units to range factor, relying on their order, so these rows
        // carry no ranges key.
        for (qint16 column = UnitsColumn; column <= RangeFactorColumn; ++column)
            row.setSubItems(column, QString());
        row.setSubItems(DecimalsColumn, Special);
        return true;
    } catch (const ComError &) {
        return false;
    }
}

// "name = ratio", or "name = Error" (bFailed) with the reason reported as a notice.
QString frmReviewResults::RatioRowText(qint32 lNumeratorID, qint32 lDenominatorID, bool &bFailed)
{
    RatioResultsCollab &ratios = *m_objRatioResultsCollab;
    QString sName;
    qint32 lState = 0;
    // Looks up the ratio by its member pair; with no match the name stays empty and the state 0
    // goes to RatioFaultOf.
    for (bool bMoved = ratios.MoveFirst(); bMoved && !ratios.Eof(); bMoved = ratios.MoveNext()) {
        if (ratios.NumeratorResultID() == lNumeratorID &&
            ratios.DenominatorResultID() == lDenominatorID) {
            sName = ratios.RatioName();
            lState = ratios.Status();
            break;
        }
    }
    const QString sSource = TypeName() + QStringLiteral("||DisplaySpecialRow|");
    const QString sPrefix = sName + QStringLiteral(" = ");
    // Marks the row as failed, reports the notice only when m_bReportRatioNotices allows it, and
    // returns the name followed by the error text.
    const auto failed = [&](qint32 lNumber) {
        bFailed = true;
        if (m_bReportRatioNotices)
            ReportError(lNumber, sSource, m_sCurrentSampleID);
        return sPrefix + DialogText(ErrorText);
    };
    // A fault found from the state and the members' units returns before any calculation.
    if (const std::optional<RatioFault> fault =
            RatioFaultOf(lState, m_listedRatio.numerator.units, m_listedRatio.denominator.units)) {
        switch (*fault) {
        case RatioFault::MemberWithoutValue:
            return failed(ReviewError::RatioMemberWithoutValue);
        case RatioFault::ZeroDenominator:
            return failed(ReviewError::RatioZeroDenominator);
        case RatioFault::NotValid:
            return failed(ReviewError::RatioNotValid);
        }
    }
    if (!g_objReportManager)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objReportManager"));
    // The ratio uses the smaller of the members' decimals; for example, members with 2 and 1
    // decimals give a ratio with 1.
    const QString sRatio = g_objReportManager->CalculateRatio(
        m_listedRatio.numerator.text, m_listedRatio.denominator.text,
        std::min(m_listedRatio.numerator.decimals, m_listedRatio.denominator.decimals),
        m_enNumberFormat);
    if (sRatio == NoRatio)
        return failed(ReviewError::RatioNotComputed);
    return sPrefix + sRatio;
}

// The selection and ranges after the rows are in, by kind.
frmReviewResults::DisplayCode frmReviewResults::FinishResultsDisplay()
{
    ListItemCollection &rows = lstvRRResultsData.ListItems();
    const qint32 lRows = rows.Count();
    switch (m_enCurrentType) {
    case PatientType:
        // A patient with no rows still has its range text label cleared.
        if (lRows == 0) {
            lblSampleInfoValues[9].setCaption(QString());
            return Shown;
        }
        // Only a patient's first row is selected; the other kinds scroll to it without selecting.
        ScrollSelectResults(true);
        // Item is 1-based, so this is the top row; label 5 gets its dilution, as a row click does.
        lblSampleInfoValues[5].setCaption(rows.Item(1).SubItems(DilutionColumn));
        // A result without ranges is shown all the same.
        return RowRanges(rows.Item(1)) == RangeRows::Failed ? OperationFailed : Shown;
    case AdjustorType:
        if (lRows > 0) {
            ScrollSelectResults(false);
            DilutionLabel().setCaption(rows.Item(1).SubItems(DilutionColumn));
        }
        // The summary is added even when the sample listed no rows.
        AddAdjustorSummary();
        return Shown;
    case ControlType: {
        if (lRows == 0)
            return Shown;
        ScrollSelectResults(false);
        DilutionLabel().setCaption(rows.Item(1).SubItems(DilutionColumn));
        // Cleared once here, because DisplayRefRanges does not clear for controls, so each row's
        // ranges are added after the previous ones.
        ClearRefRangesDisplay();
        // Every result row with limits gets its range row: a key without limits is passed over,
        // and separator and ratio rows carry no key at all.
        for (qint32 index = 1; index <= lRows; ++index) {
            ListItem &row = rows.Item(index);
            if (row.SubItems(DecimalsColumn) == Special)
                continue;
            if (RowRanges(row) == RangeRows::Failed)
                return OperationFailed;
        }
        return Shown;
    }
    // A verifier's range row was already added by DisplayResultRow.
    case VerifierType:
        if (lRows > 0) {
            ScrollSelectResults(false);
            DilutionLabel().setCaption(rows.Item(1).SubItems(DilutionColumn));
        }
        return Shown;
    default:
        return Shown;
    }
}

// Adds the mean counts with no decimals and the CV with 3 decimals and the percent text, indented
// by four spaces under the mean.
void frmReviewResults::AddAdjustorSummary()
{
    ListItemCollection &rows = lstvRRResultsData.ListItems();
    rows.Add(QString()).setSubItems(ResultColumn,
                                    DialogText(MeanCountsText) + QLatin1Char(' ') +
                                        FormatNumber(m_samples.Adjustor().MeanCPS(), 0));
    rows.Add(QString()).setSubItems(
        ResultColumn, QStringLiteral("    ") + DialogText(CVText) + QLatin1Char(' ') +
                          FormatNumber(m_samples.Adjustor().CV(), 3) + DialogText(PercentText));
    // The mean and CV are the adjustment's: the replicate it left out is named, in red.
    if (const qint32 lOmitted = m_samples.Adjustor().OmittedReplicate(); lOmitted > 0) {
        ListItem &row = rows.Add(QString());
        row.setSubItems(ResultColumn,
                        QStringLiteral("    ") +
                            DialogText(LeftOutText)
                                .arg(lOmitted)
                                .arg(FormatNumber(m_samples.Adjustor().OmittedCPS(), 0)));
        row.setSubItemForeColor(ResultColumn, NotNormalColor);
    }
}
