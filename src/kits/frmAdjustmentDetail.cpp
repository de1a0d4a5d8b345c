/*
 * Shows the log sheet of one adjustment: its settings, the low and high adjustor replicates, and
 * either a two-point slope and intercept evaluation or a one-point index. Init loads the form and
 * keeps the adjustment, the settings and the calibrator count, then FillSheet reads the previous
 * slope and the replicates through the given AdjLogDAWrapper, fills the rows with LoadReplicate
 * and the evaluation with ShowEvaluation, and the sheet is shown only when replicates exist.
 * m_adjustment and m_settings stay for later: on activation and before printing,
 * FollowSavedSettings reads the stored settings again and refills the sheet when they differ.
 * Handler errors are reported by DetailReported, while named steps run through PassOnAs with the
 * type name.
 */
#include "kits/frmAdjustmentDetail.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/FormPrint.h"
#include "dialogs/frmMessage.h"
#include "kits/AdjustmentTexts.h"
#include "kits/ShownValues.h"
#include "kits/frmAdjustmentLog.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/ErrorReporting.h"
#include "session/HandlerTrail.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"

namespace {

// The text constants are DialogText numbers; MessageMilliseconds is passed with the no-replicates
// message, and Replicates is the number of rows each adjustor level has.
constexpr qint32 HelpContext = 43;
constexpr qint32 NoReplicatesText = 1267;
constexpr qint32 KitExpiredText = 1335;
constexpr qint32 LowOmittedText = 7;
constexpr qint32 HighOmittedText = 6;
constexpr qint32 CVUnitText = 4;
constexpr qint32 MessageMilliseconds = 2000;
constexpr qint16 Replicates = 4;
constexpr OleColor Red = 0xFF;
// ValueColor is the fore color the replicate cells get back when a sheet is cleared; omitted
// replicates are marked Red.
constexpr OleColor ValueColor = 0;

const QString TypeName = QStringLiteral("frmAdjustmentDetail");

// Raises ObjectNotSet when the session formatter is unset, so callers always get a usable
// reference.
const Formatter &SessionFormatter()
{
    if (!g_objFormatter)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objFormatter"));
    return *g_objFormatter;
}

// Reports with the error's own source and no addition, then swallows it, so a handler never lets a
// ComError escape.
template <typename Body> void DetailReported(Body &&body)
{
    try {
        body();
    } catch (const ComError &error) {
        ReportError(error.number(), error.source(), QString());
    }
}

template <typename Body> auto DetailPassOn(const char *sProcedure, Body &&body)
{
    return PassOnAs(TypeName, sProcedure, std::forward<Body>(body), [] {});
}

} // namespace

frmAdjustmentDetail::frmAdjustmentDetail()
    : Form(QStringLiteral("frmAdjustmentDetail")), lblTitle(this, QStringLiteral("lblTitle")),
      SScmdPrint(this, QStringLiteral("SScmdPrint")),
      SScmdClose(this, QStringLiteral("SScmdClose")),
      fraLogDetail(this, QStringLiteral("fraLogDetail")),
      lblCaption(&fraLogDetail, QStringLiteral("lblCaption"), 0, 14),
      lblLabName(&fraLogDetail, QStringLiteral("lblLabName")),
      lblInstrumentNumber(&fraLogDetail, QStringLiteral("lblInstrumentNumber")),
      lblTestCode(&fraLogDetail, QStringLiteral("lblTestCode")),
      lblAdjID(&fraLogDetail, QStringLiteral("lblAdjID")),
      lblKitLot(&fraLogDetail, QStringLiteral("lblKitLot")),
      lblDateOfAdjustment(&fraLogDetail, QStringLiteral("lblDateOfAdjustment")),
      fra2ptSlope(&fraLogDetail, QStringLiteral("fra2ptSlope")),
      lblSlope(&fra2ptSlope, QStringLiteral("lblSlope")),
      lblSlopeNum(&fra2ptSlope, QStringLiteral("lblSlopeNum")),
      lblInstSlopeRange(&fra2ptSlope, QStringLiteral("lblInstSlopeRange")),
      lblInstSlopeRangeData(&fra2ptSlope, QStringLiteral("lblInstSlopeRangeData")),
      lblInstNumDataPoints(&fra2ptSlope, QStringLiteral("lblInstNumDataPoints")),
      lblInstNumDataPointsData(&fra2ptSlope, QStringLiteral("lblInstNumDataPointsData")),
      lblPrevSlopeRange(&fra2ptSlope, QStringLiteral("lblPrevSlopeRange")),
      lblPrevSlopeRangeData(&fra2ptSlope, QStringLiteral("lblPrevSlopeRangeData")),
      lblAvgSlope(&fra2ptSlope, QStringLiteral("lblAvgSlope")),
      lblAvgSlopeData(&fra2ptSlope, QStringLiteral("lblAvgSlopeData")),
      lblAssayNumDataPoints(&fra2ptSlope, QStringLiteral("lblAssayNumDataPoints")),
      lblAssayNumDataPointsData(&fra2ptSlope, QStringLiteral("lblAssayNumDataPointsData")),
      fra2ptIntercept(&fraLogDetail, QStringLiteral("fra2ptIntercept")),
      lblIntercept(&fra2ptIntercept, QStringLiteral("lblIntercept")),
      lblInterceptNum(&fra2ptIntercept, QStringLiteral("lblInterceptNum")),
      lblInterceptGuide(&fra2ptIntercept, QStringLiteral("lblInterceptGuide")),
      lblInterceptGuideData(&fra2ptIntercept, QStringLiteral("lblInterceptGuideData")),
      fra1ptSlope(&fraLogDetail, QStringLiteral("fra1ptSlope")),
      lblAdjIndex(&fra1ptSlope, QStringLiteral("lblAdjIndex")),
      lblAdjIndexData(&fra1ptSlope, QStringLiteral("lblAdjIndexData")),
      lblPrevIndex(&fra1ptSlope, QStringLiteral("lblPrevIndex")),
      lblPrevIndexData(&fra1ptSlope, QStringLiteral("lblPrevIndexData")),
      lblAdjustor(&fraLogDetail, QStringLiteral("lblAdjustor"), 0, 0),
      lblLowAdjustor(&fraLogDetail, QStringLiteral("lblLowAdjustor"), 0, 3),
      lblLowTestCode(&fraLogDetail, QStringLiteral("lblLowTestCode"), 0, 3),
      lblLowCPS(&fraLogDetail, QStringLiteral("lblLowCPS"), 0, 3),
      lblLowLotNum(&fraLogDetail, QStringLiteral("lblLowLotNum"), 0, 3),
      lblLowDate(&fraLogDetail, QStringLiteral("lblLowDate"), 0, 3),
      lblLowTime(&fraLogDetail, QStringLiteral("lblLowTime"), 0, 3),
      lblCalibrationStatus(&fraLogDetail, QStringLiteral("lblCalibrationStatus")),
      lblKitStatus(&fraLogDetail, QStringLiteral("lblKitStatus")),
      fraHighAdjustor(this, QStringLiteral("fraHighAdjustor")),
      lblHighAdjustor(&fraHighAdjustor, QStringLiteral("lblHighAdjustor"), 0, 3),
      lblHighTestCode(&fraHighAdjustor, QStringLiteral("lblHighTestCode"), 0, 3),
      lblHighCPS(&fraHighAdjustor, QStringLiteral("lblHighCPS"), 0, 3),
      lblHighLotNum(&fraHighAdjustor, QStringLiteral("lblHighLotNum"), 0, 3),
      lblHighDate(&fraHighAdjustor, QStringLiteral("lblHighDate"), 0, 3),
      lblHighTime(&fraHighAdjustor, QStringLiteral("lblHighTime"), 0, 3),
      imglstAdjustment(this, QStringLiteral("imglstAdjustment"))
{
    for (qint16 index = 15; index <= 25; ++index)
        lblCaption.Add(&fraHighAdjustor, index);
    lblCaption.Add(&fraLogDetail, 26);
    lblCaption.Add(&fraLogDetail, 27);
    lblAdjustor.Add(&fraHighAdjustor, 1);
    setHelpContextID(HelpContext);
    LayOutControls();
    connect(&SScmdPrint, &Control::Click, this, &frmAdjustmentDetail::SScmdPrint_Click);
    connect(&SScmdClose, &Control::Click, this, &frmAdjustmentDetail::SScmdClose_Click);
}

void frmAdjustmentDetail::Form_Load()
{
    DetailReported([this] {
        ApplyModeColors();
        const double dToolBarHeight = SessionToolBar().Height();
        // The form fills the screen below the session toolbar.
        Move(0, dToolBarHeight, Screen::Width(), Screen::Height() - dToolBarHeight);
        for (SSCommand *button : {&SScmdPrint, &SScmdClose})
            button->setPicture(imglstAdjustment.Picture(button->Tag()));
        LoadStrings();
        SetFontCharset(*this);
    });
}

void frmAdjustmentDetail::Form_Activate()
{
    DetailReported([this] {
        // A store that cannot be read keeps the sheet as shown: Print reads again and reports
        // it, and an error screen going away activates the sheet without raising it once more.
        try {
            FollowSavedSettings();
        } catch (const ComError &) {
        }
        // The help context is set on every activation, so the toolbar's help follows this sheet
        // whenever it comes to the front.
        SessionToolBar().SetHelpContext(HelpContextID());
    });
}

// The cell order is fixed as CPS, lot, date, time and test code, and LoadReplicate writes cells by
// these indices; nRow must be 0 to 3.
QList<Label *> frmAdjustmentDetail::RowCells(bool bHigh, qint16 nRow) const
{
    if (bHigh)
        return {&lblHighCPS[nRow], &lblHighLotNum[nRow], &lblHighDate[nRow], &lblHighTime[nRow],
                &lblHighTestCode[nRow]};
    return {&lblLowCPS[nRow], &lblLowLotNum[nRow], &lblLowDate[nRow], &lblLowTime[nRow],
            &lblLowTestCode[nRow]};
}

void frmAdjustmentDetail::ClearReplicates()
{
    for (const bool bHigh : {false, true}) {
        for (qint16 row = 0; row < Replicates; ++row) {
            // A sheet used again while loaded starts without the red marks of the last one.
            for (Label *cell : RowCells(bHigh, row)) {
                cell->setCaption(QString());
                cell->setForeColor(ValueColor);
            }
        }
        for (Label &line : bHigh ? lblHighAdjustor : lblLowAdjustor)
            line.setCaption(QString());
    }
}

// Load comes before the state is kept; a sheet without replicates is unloaded by FillSheet and is
// never shown.
void frmAdjustmentDetail::Init(const AdjLogAdjustment &objAdjustment, AdjLogDAWrapper &objDAWrapper,
                               const AdjLogConfSettings &objConfSettings, quint8 byNumOfCalibrators)
{
    DetailReported([&] {
        Load();
        m_adjustment = objAdjustment;
        m_settings = objConfSettings;
        m_byNumOfCalibrators = byNumOfCalibrators;
        if (FillSheet(objDAWrapper))
            Show(vbModeless);
    });
}

// m_adjustment must hold a value: Init sets it just before, and FollowSavedSettings checks it.
bool frmAdjustmentDetail::FillSheet(AdjLogDAWrapper &objDAWrapper)
{
    const AdjLogAdjustment &objAdjustment = *m_adjustment;
    const AdjLogConfSettings &objConfSettings = m_settings;
    ClearReplicates();
    // The omitted-line captions are reset on every fill because the 0 in them is later replaced by
    // a count; without the reset, a refill would find no 0 to replace.
    lblLowAdjustor[3].setCaption(DialogText(LowOmittedText));
    lblHighAdjustor[3].setCaption(DialogText(HighOmittedText));
    const Formatter &formatter = SessionFormatter();
    lblLabName.setCaption(objConfSettings.LabName);
    lblInstrumentNumber.setCaption(objConfSettings.InstrumentNumber);
    lblTestCode.setCaption(objAdjustment.TestName);
    lblKitLot.setCaption(objAdjustment.KitLot);
    lblAdjID.setCaption(QString::number(objAdjustment.AdjHistID));
    lblDateOfAdjustment.setCaption(
        formatter.FormatDate(objAdjustment.CalibrationDate, 1, objConfSettings.DateFormat));
    const qint32 lStatusText = DetailPassOn("FormatCalibrationStatus", [&] {
        return CalibrationStatusText(objAdjustment.CalibrationStatus);
    });
    lblCalibrationStatus.setCaption(lStatusText != 0 ? DialogText(lStatusText) : QString());
    lblKitStatus.setCaption(KitExpiredAt(objAdjustment.KitExpiration, objAdjustment.CalibrationDate)
                                ? DialogText(KitExpiredText)
                                : QString());

    // The previous slope is read before SelectReplicates changes what the wrapper has selected.
    objDAWrapper.SelectPreviousAdjustment(objAdjustment.TestName, objAdjustment.KitLot,
                                          objAdjustment.AdjHistID);
    const double dPreviousSlope = objDAWrapper.PreviousSlope();
    objDAWrapper.SelectReplicates(objAdjustment.AdjHistID);
    // Eof and Bof both true means there are no replicates; the message is shown, m_adjustment is
    // dropped so later setting checks do nothing, the form unloads, and false tells Init not to
    // show it.
    if (objDAWrapper.Eof(AdjLogRecordset::Replicates) &&
        objDAWrapper.Bof(AdjLogRecordset::Replicates)) {
        auto *box = new frmMessage;
        box->Display(DialogText(NoReplicatesText), MsgButtons::OK, MsgIcon::Information, QString(),
                     false, MessageMilliseconds, MsgAnswer::OK);
        m_adjustment.reset();
        Unload();
        return false;
    }
    qint32 lLowOmitted = 0;
    qint32 lHighOmitted = 0;
    for (objDAWrapper.MoveFirst(AdjLogRecordset::Replicates);
         !objDAWrapper.Eof(AdjLogRecordset::Replicates);
         objDAWrapper.MoveNext(AdjLogRecordset::Replicates)) {
        const AdjLogReplicate replicate = objDAWrapper.Replicate();
        LoadReplicate(replicate, objConfSettings);
        // The last replicate read of each level gives that level's omitted count; a level of 1 or
        // below counts as low, 2 as high, and any higher level is not counted.
        if (replicate.AdjustorLevel <= 1)
            lLowOmitted = replicate.OmittedReplicate;
        else if (replicate.AdjustorLevel == 2)
            lHighOmitted = replicate.OmittedReplicate;
    }
    for (const auto &[line, omitted] :
         {std::pair{&lblLowAdjustor[3], lLowOmitted}, {&lblHighAdjustor[3], lHighOmitted}}) {
        // For an omitted count of 3, each 0 in the caption becomes 3; a count of 0 hides the line.
        line->setVisible(omitted != 0);
        line->setCaption(line->Caption().replace(QLatin1Char('0'), QString::number(omitted)));
    }
    ShowEvaluation(objAdjustment, objDAWrapper.Reference(objAdjustment.AdjHistID), dPreviousSlope,
                   m_byNumOfCalibrators, objConfSettings);
    return true;
}

void frmAdjustmentDetail::FollowSavedSettings()
{
    if (!m_adjustment)
        return;
    // A new wrapper is made on each call; a refill on changed settings can unload the sheet if its
    // replicates are no longer found.
    const std::shared_ptr<AdjLogDAWrapper> wrapper = New<AdjLogDAWrapper>();
    const AdjLogConfSettings saved = wrapper->ConfSettings();
    if (saved == m_settings)
        return;
    m_settings = saved;
    FillSheet(*wrapper);
}

void frmAdjustmentDetail::LoadReplicate(const AdjLogReplicate &replicate,
                                        const AdjLogConfSettings &settings)
{
    // The replicate numbers 1 to 4 map to rows 0 to 3; for example, replicate 4 fills row 3.
    DetailPassOn("LoadReplicate", [&] {
        // Replicates carry the numbers 1 to 4; any other has no row.
        if (replicate.ReplicateNum < 1 || replicate.ReplicateNum > Replicates)
            return;
        const qint16 nRow = qint16(replicate.ReplicateNum - 1);
        if (replicate.AdjustorLevel <= 2) {
            const bool bHigh = replicate.AdjustorLevel == 2;
            const Formatter &formatter = SessionFormatter();
            const auto number = [&](double value, qint16 decimals) {
                return ShownNumber(formatter, value, decimals, settings.NumberFormat);
            };
            ControlArray<Label> &lines = bHigh ? lblHighAdjustor : lblLowAdjustor;
            // The adjustor number falls back to AdjustorNumberAlt when it is 0.
            lines[0].setCaption(number(replicate.AdjustorNumber != 0 ? replicate.AdjustorNumber
                                                                     : replicate.AdjustorNumberAlt,
                                       0));
            const QList<Label *> cells = RowCells(bHigh, nRow);
            cells[0]->setCaption(number(replicate.CPS, 0));
            cells[1]->setCaption(QString::number(replicate.LotNum));
            cells[2]->setCaption(
                formatter.FormatDate(replicate.ReplicateTime, 1, settings.DateFormat));
            cells[3]->setCaption(
                formatter.FormatTime(replicate.ReplicateTime, settings.TimeFormat));
            cells[4]->setCaption(lblTestCode.Caption());
            lines[1].setCaption(number(replicate.MeanCPS, 0));
            lines[2].setCaption(number(replicate.CV, 3) + DialogText(CVUnitText));
        }
        // OmittedReplicate holds a replicate number, so it is turned into a row; SetForeColor
        // ignores rows and levels it has no cells for.
        if (replicate.OmittedReplicate != 0)
            SetForeColor(qint16(replicate.OmittedReplicate - 1), replicate.AdjustorLevel);
    });
}

void frmAdjustmentDetail::SetForeColor(qint16 nRow, qint32 lLevel)
{
    DetailPassOn("SetForeColor", [&] {
        // Only levels 0 to 2 and rows 0 to 3 have cells; level 2 marks the high row, and 0 or 1
        // the low row.
        if (lLevel < 0 || lLevel > 2 || nRow < 0 || nRow >= Replicates)
            return;
        for (Label *cell : RowCells(lLevel == 2, nRow))
            cell->setForeColor(Red);
    });
}

void frmAdjustmentDetail::ShowEvaluation(const AdjLogAdjustment &adjustment,
                                         const AdjLogReference &reference, double dPreviousSlope,
                                         quint8 byNumOfCalibrators,
                                         const AdjLogConfSettings &settings)
{
    const Formatter &formatter = SessionFormatter();
    // EvaluateAdjustment gets the number writer and DialogText and returns ready-made texts; this
    // method only places them.
    const AdjustmentEvaluation shown = EvaluateAdjustment(
        adjustment, reference, dPreviousSlope, byNumOfCalibrators,
        [&](double value, qint16 decimals) {
            return ShownNumber(formatter, value, decimals, settings.NumberFormat);
        },
        &DialogText);
    const QString sTest = adjustment.TestName;
    // A one-adjustor evaluation shows only the index frame; otherwise the high adjustor, slope and
    // intercept frames show instead.
    fraHighAdjustor.setVisible(!shown.oneAdjustor);
    fra2ptSlope.setVisible(!shown.oneAdjustor);
    fra2ptIntercept.setVisible(!shown.oneAdjustor);
    fra1ptSlope.setVisible(shown.oneAdjustor);
    if (shown.oneAdjustor) {
        // A copy is edited, so the stored caption keeps its XXX marker for the next fill.
        lblPrevIndex.setCaption(QString(m_sPrevIndex).replace(QStringLiteral("XXX"), sTest));
        lblAdjIndexData.setCaption(shown.adjIndex);
        lblPrevIndexData.setCaption(shown.prevIndex);
        return;
    }
    lblPrevSlopeRange.setCaption(QString(m_sPrevSlopeRange).replace(QStringLiteral("XXX"), sTest));
    lblAvgSlope.setCaption(sTest + QLatin1Char(' ') + m_sAvgSlope);
    lblSlopeNum.setCaption(shown.slope);
    lblInterceptNum.setCaption(shown.intercept);
    lblInstNumDataPointsData.setCaption(shown.instNumDataPoints);
    lblInstSlopeRangeData.setCaption(shown.instSlopeRange);
    lblPrevSlopeRangeData.setCaption(shown.prevSlopeRange);
    lblAvgSlopeData.setCaption(shown.avgSlope);
    lblAssayNumDataPointsData.setCaption(shown.assayNumDataPoints);
    lblInterceptGuideData.setCaption(shown.interceptGuide);
}

void frmAdjustmentDetail::SScmdPrint_Click()
{
    DetailReported([this] {
        // The settings are read again first, so the printout matches the stored settings; unlike
        // Form_Activate, a read failure here is reported.
        FollowSavedSettings();
        PrintFormPicture(*this, lblTitle.Caption());
    });
}

void frmAdjustmentDetail::SScmdClose_Click()
{
    DetailReported([this] {
        // The log sheet is told not to refresh its data, and after unloading, the toolbar help
        // goes back to the log sheet's context.
        frmAdjustmentLog &log = DefaultInstance<frmAdjustmentLog>();
        log.setRefreshData(false);
        Unload();
        SessionToolBar().SetHelpContext(log.HelpContextID());
    });
}
