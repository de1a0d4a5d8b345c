#pragma once

#include "components/EventChannel.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/Shape.h"

#include <QDateTime>
#include <functional>

class ComError;

// The temperatures of the instrument's five zones (latest and average beside the normal range)
// and the latest PMT counts, with the PC's time of the last reading. Read afresh at every
// activation and every temperature event, shown or hidden; it judges no value.
class frmTemperature final : public Form, public ISubscriber
{
    Q_OBJECT

public:
    frmTemperature();

    ISubscriber *ReturnMe();
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    // The clock the time of a reading comes from.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    Label lblTitle;
    Frame fraTemps;
    Label lblTimeReadLabel;
    Label lblTimeReadValue;
    Label lblLatestTemps;
    Label lblNormalTemps;
    Label lblAverageTemps;
    ControlArray<Shape> shpCentiGrade;
    ControlArray<Label> lblCentigrade;
    ControlArray<Label> lblReagentTempsLabel;
    ControlArray<Label> lblReagentTempsValue;
    Label lblNormalReagentTemps;
    ControlArray<Label> lblLuminometerTempsLabel;
    ControlArray<Label> lblLuminometerTempsValue;
    Label lblNormalLuminometerTemps;
    ControlArray<Label> lblMainTempsLabel;
    ControlArray<Label> lblMainTempsValue;
    Label lblNormalMainTemps;
    ControlArray<Label> lblSystemTempsLabel;
    ControlArray<Label> lblSystemTempsValue;
    Label lblNormalSystemTemps;
    ControlArray<Label> lblElecTempsLabel;
    ControlArray<Label> lblElecTempsValue;
    Label lblNormalElecTemps;
    ControlArray<Label> lblEqualSign;
    Label lblLatestPMTCounts;
    Label lblAverageCountsLabel;
    Label lblAverageCountsValue;
    Label lblDecisionCountsLabel;
    Label lblDecisionCountsValue;
    Label lblDarkCountsLabel;
    Label lblDarkCountsValue;
    SSCommand SScmdClose;
    SSCommand SScmdPrint;
    ImageList imgListTemps;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // TemperatureLayout.cpp
    void DesignControls();
    void LoadStrings();

    // frmTemperature.cpp
    void ShowAmbientSystemLimit();
    void UseDecimalComma();
    void RefreshScreen();
    void SScmdClose_Click();
    void SScmdPrint_Click();
    void ReportFailure(const ComError &error, const char *sProcedure) const;

    std::function<QDateTime()> m_clock;
};
