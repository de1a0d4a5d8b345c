#pragma once

#include "components/EventChannel.h"
#include "components/InstrumentSystem.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/Shape.h"
#include "platform/controls/Timer.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class InstrumentSystem;

// The home screen: a live picture of the analyzer (reagent positions with their list, load
// chain, main carousel, luminometer), the recent results and the tube pop-up, drawn from the
// instrument system object whenever the result-data channel says a part changed. It stays
// loaded for the whole session, shown or hidden, and keeps no copy of the instrument's state
// beyond what its controls show.
//
// Files by job: life cycle, events and timers (this class's .cpp), the design and layout,
// the four drawings, the tube pop-up.
class frmHome final : public Form, public ISubscriber
{
    Q_OBJECT

public:
    using Tubes = ItemCollection<TubeItem>;

    frmHome();

    ISubscriber *ReturnMe();
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    Label lblReagentStatus;
    ControlArray<Label> lblReagents;
    Image imgReagent;
    Label lblReagentsImage;
    ControlArray<Shape> shpReagents;
    ControlArray<Label> lblReagentTubes;
    ControlArray<Shape> shpTubesLoadChain;
    ControlArray<Label> lblTubesLoadChain;
    ControlArray<Shape> shpTubesCarousel;
    ControlArray<Label> lblTubesCarousel;
    ControlArray<Shape> shpTubesLuminometer;
    ControlArray<Label> lblTubesLuminometer;
    SSPanel sspnlPMT;
    ControlArray<Label> lblTimeToResult;
    Label lblPacManMain;
    Label lblSampleCup;
    Label lblAccession;
    Label lblResult;
    Label lblAssay;
    ListView lsvResults;

    SSPanel pnlExtraInfo;
    ControlArray<Label> lblInfoLabel;
    Label lblExtraInfoCup;
    Label lblExtraInfoAccess;
    Label lblExtraInfoName;
    Label lblExtraInfoTestName;
    Label lblExtraInfoKitLot;
    Label lblExtraInfoTestLot;
    Label lblExtraInfoReagentLot;
    Label lblExtraInfoTimetoResult;
    Label lblErrorInfo;
    SSCommand SScmdCloseExtraInfo;

    Timer AutoPrintTimer;
    Timer KestrinTimer;

    static constexpr qint32 MaxRecentResults = 100;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // HomeLayout.cpp: the design and the places of the positions.
    void DesignControls();
    void InitializeScreen();

    // HomeDrawing.cpp
    void CreateAndDrawReagentCarousel();
    void CreateAndDrawLoadChain();
    void CreateAndDrawMainCarousel();
    void CreateAndDrawLum();

    // HomePopup.cpp: the tube pop-up.
    // Opens the pop-up of the tube at the position (1-based), or of the one at nextInGroup
    // (0 none) in the fast mode, unless the circle clicked shows an empty place.
    void ShowTubeAt(const Shape &circle, const std::function<Tubes()> &tubesOf, qint32 position,
                    qint32 nextInGroup, const std::function<qint32(const TubeItem &)> &secondsOf);
    void lblTubesCarousel_Click(qint16 Index);
    void lblTubesLuminometer_Click(qint16 Index);
    void GetExtraInfo(const TubeItem &tube, qint32 lSeconds);
    QString GetWedgeStatus(qint32 lStatus);
    void SScmdCloseExtraInfo_Click();
    void KeepPopupInFront();

    // frmHome.cpp
    void ConnectHandlers();
    void AddResult();
    void ShowReagentStatus(const char *sProcedure);
    void KestrinTimer_Timer();
    void AutoPrintTimer_Timer();
    bool IsKestrin() const;
    bool IsSimulated() const;
    // Every failure of the screen's own procedures is reported under one number.
    void ReportHomeError(const QString &sSource, const QString &sAddition) const;
    InstrumentSystem &System() const;

    bool m_bStatusReady = false;
};
