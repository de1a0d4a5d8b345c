#pragma once

#include "components/AdjustmentLog.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"

#include <optional>

// The adjustment detail sheet: one adjustment in full, with where and when it was made, how it
// ended, its slope and intercept beside the values they are judged against (for a test with one
// adjustor its index beside the previous one), and the newest reading of each replicate of the
// low and the high adjustor, the replicate left out marked in red. Only the adjustment log opens
// it; it edits nothing.
class frmAdjustmentDetail : public Form
{
    Q_OBJECT

public:
    frmAdjustmentDetail();

    // Fills the sheet and shows it, or, for an adjustment without replicate readings, shows a
    // message and unloads. Reports its own failures.
    void Init(const AdjLogAdjustment &objAdjustment, AdjLogDAWrapper &objDAWrapper,
              const AdjLogConfSettings &objConfSettings, quint8 byNumOfCalibrators);

    Label lblTitle;
    SSCommand SScmdPrint;
    SSCommand SScmdClose;
    Frame fraLogDetail;
    ControlArray<Label> lblCaption;
    Label lblLabName, lblInstrumentNumber, lblTestCode, lblAdjID, lblKitLot, lblDateOfAdjustment;
    Frame fra2ptSlope;
    Label lblSlope, lblSlopeNum;
    Label lblInstSlopeRange, lblInstSlopeRangeData, lblInstNumDataPoints, lblInstNumDataPointsData;
    Label lblPrevSlopeRange, lblPrevSlopeRangeData;
    Label lblAvgSlope, lblAvgSlopeData, lblAssayNumDataPoints, lblAssayNumDataPointsData;
    Frame fra2ptIntercept;
    Label lblIntercept, lblInterceptNum, lblInterceptGuide, lblInterceptGuideData;
    Frame fra1ptSlope;
    Label lblAdjIndex, lblAdjIndexData, lblPrevIndex, lblPrevIndexData;
    ControlArray<Label> lblAdjustor;
    ControlArray<Label> lblLowAdjustor;
    ControlArray<Label> lblLowTestCode, lblLowCPS, lblLowLotNum, lblLowDate, lblLowTime;
    Label lblCalibrationStatus;
    Label lblKitStatus;
    Frame fraHighAdjustor;
    ControlArray<Label> lblHighAdjustor;
    ControlArray<Label> lblHighTestCode, lblHighCPS, lblHighLotNum, lblHighDate, lblHighTime;
    ImageList imglstAdjustment;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // frmAdjustmentDetail.cpp
    void LoadStrings();
    void ClearReplicates();
    void LoadReplicate(const AdjLogReplicate &replicate, const AdjLogConfSettings &settings);
    void SetForeColor(qint16 nRow, qint32 lLevel);
    void ShowEvaluation(const AdjLogAdjustment &adjustment, const AdjLogReference &reference,
                        double dPreviousSlope, quint8 byNumOfCalibrators,
                        const AdjLogConfSettings &settings);
    // Fills the sheet with the adjustment on view by m_settings; false when it has no replicate
    // readings, and the sheet then says so and unloads.
    bool FillSheet(AdjLogDAWrapper &objDAWrapper);
    // Settings saved since the sheet was filled fill it again, so that it and its printout show
    // only the saved ones.
    void FollowSavedSettings();
    void SScmdPrint_Click();
    void SScmdClose_Click();
    // The cells of one replicate row of the low (level 0 or 1) or high (2) table.
    QList<Label *> RowCells(bool bHigh, qint16 nRow) const;

    // AdjustmentDetailLayout.cpp
    void LayOutControls();

    QString m_sPrevSlopeRange;
    QString m_sPrevIndex;
    QString m_sAvgSlope;
    // The adjustment on view and the settings it is shown by.
    std::optional<AdjLogAdjustment> m_adjustment;
    AdjLogConfSettings m_settings;
    quint8 m_byNumOfCalibrators = 0;
};
