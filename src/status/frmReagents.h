#pragma once

#include "components/EventChannel.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/Line.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "status/WedgeInfo.h"

#include <QList>
#include <QString>
#include <memory>

class ComError;
class Formatter;
class InstrumentSystem;

// The reagent status screen: the twelve reagent positions as panels in reading order (loaded
// wedges by name, then the empty positions), each coloured by the most pressing of its reagent
// severity and its kits' states; a click opens the details of the wedge's kit lots. It learns
// the reagent state only from the result-data channel and the instrument system object, and
// writes nothing.
//
// Files by job: life cycle, events and commands (this class's .cpp), the design, the panels,
// the extra-info panel.
class frmReagents final : public Form, public ISubscriber
{
    Q_OBJECT

public:
    frmReagents();

    ISubscriber *ReturnMe();
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    Label lblReagents;
    SSCommand SScmdPrint;
    SSCommand SScmdClose;
    ImageList imgListReagents;
    ControlArray<SSPanel> SSpnlReagent;
    ControlArray<Label> lblName;
    ControlArray<Label> lblReagentLot;
    ControlArray<Label> lblStatus;
    ControlArray<Label> lblTestsLeftLabel;
    ControlArray<Label> lblTestsLeftValue;
    ControlArray<Label> lblPositionLabel;
    ControlArray<Label> lblPositionValue;

    SSPanel pnlExtraInfo;
    Label lblExtraInfoTestName;
    ControlArray<Label> lblKit;
    ControlArray<Label> lblInfoLabel;
    ControlArray<Label> lblKitStatus;
    ControlArray<Line> linSeparate;
    ControlArray<Label> lblExtraInfoTestsLeft;
    ControlArray<Label> lblExtraInfoKitLotNumber;
    ControlArray<Label> lblExtraInfoReagentLotNumber;
    ControlArray<Label> lblExtraInfoTestLotNumber;
    ControlArray<Label> lblExtraInfoKitExpirationDate;
    ControlArray<Label> lblExtraInfoLastAdjustmentDate;
    ControlArray<Label> lblExtraInfoAdjustmentDueDate;
    ControlArray<Label> lblExtraInfoDays;
    ControlArray<Label> lblKitStatusInfo;
    Label lblExtraInfoPosition;
    Label lblExtraInfoErrorMessages;
    SSCommand SScmdCloseExtraInfo;

    static constexpr qint16 Panels = 12;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(qint16 &Cancel, qint16 UnloadMode) override;

private:
    // ReagentsLayout.cpp
    void DesignControls();
    void LoadStrings();

    // ReagentsPanels.cpp: the reading order and the twelve panels.
    void RefreshScreen();
    void AddWedge(WedgeInfo &objWedge, quint8 nBefore);
    void PaintOccupied(qint16 nPanel, const WedgeInfo &wedge);
    void PaintEmpty(qint16 nPanel, qint16 nPosition);

    // ReagentsExtraInfo.cpp: the details of a wedge's kit lots.
    void DisplayExtraInfo(qint16 Index);
    bool DisplayKitColumn(qint16 nColumn, qint16 nPanel);
    void ClearExtraInfo();
    void SScmdCloseExtraInfo_Click();

    // frmReagents.cpp
    void ConnectHandlers();
    void SScmdClose_Click();
    void SScmdPrint_Click();
    void ReportReagentError(const ComError &error, const char *sProcedure) const;
    InstrumentSystem &System() const;

    bool m_bStatusReady = false;
    qint32 m_lPrevHelpContext = 0;
    QList<WedgeInfo> m_colWedges;
    QList<qint16> m_colFreePositions;
    std::shared_ptr<Formatter> m_objFormatter;
};
