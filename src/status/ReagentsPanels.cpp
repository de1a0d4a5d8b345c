/*
 * Rebuilds the reagent panels from the instrument's wedges. RefreshScreen collects every loaded
 * position into m_colWedges, kept sorted by WedgeName through InsertPlace and AddWedge. AddWedge
 * also strikes each loaded position from m_colFreePositions, which RefreshScreen must fill first.
 * The panels then fill in order: the sorted wedges through PaintOccupied, which takes status and
 * colours from ReagentRules, then the remaining free positions, lowest first, through PaintEmpty.
 */
#include "status/frmReagents.h"

#include "components/ComError.h"
#include "components/InstrumentSystem.h"
#include "components/StatusErrors.h"
#include "dialogs/DialogTexts.h"
#include "session/ErrorReporting.h"
#include "status/ReagentRules.h"

// The twelve reagent panels in reading order: the loaded wedges by name, then the empty
// positions by number.

namespace {

constexpr qint32 EmptyStatusText = 1126;

// The status mode of a kit lot; a lot without kit counts as 0.
qint32 KitMode(const InstrumentSystem &system, const ReagentLotItem &lot)
{
    // The instrument is asked only when the lot has a kit.
    if (lot.KitID == 0)
        return 0;
    KitStatusRecord record;
    system.GetKitStatus(lot.KitID, true, record);
    return record.StatusMode;
}

} // namespace

void frmReagents::RefreshScreen()
{
    try {
        m_colWedges.clear();
        m_colFreePositions.clear();
        // Every position starts free so AddWedge can remove the loaded ones.
        for (qint16 position = 1; position <= Panels; ++position)
            m_colFreePositions.append(position);
        const ItemCollection<ReagentWedgeItem> wedges = System().ReagentWedges();
        for (qint16 position = 1; position <= Panels; ++position) {
            const ReagentWedgeItem &wedge = wedges.Item(position);
            // A position without a test counts as empty.
            if (wedge.TestID == 0)
                continue;
            WedgeInfo objWedge{static_cast<quint8>(position),
                               ReagentRules::WedgeName(wedge.TestName, wedge.ReagentPart)};
            const qsizetype place = ReagentRules::InsertPlace(m_colWedges, objWedge.Name);
            // InsertPlace is 0-based, while AddWedge takes a 1-based place with 0 for the end:
            // with ABA and XYA listed, CDA gets place 1 and is passed as 2.
            AddWedge(objWedge, place < m_colWedges.size() ? static_cast<quint8>(place + 1) : 0);
        }
        for (qint16 panel = 0; panel < Panels; ++panel) {
            // Each loaded position was removed once from the free list, so exactly one free
            // position is left for each empty panel and takeFirst never finds the list empty.
            if (panel < m_colWedges.size()) {
                PaintOccupied(panel, m_colWedges.at(panel));
            } else {
                PaintEmpty(panel, m_colFreePositions.takeFirst());
            }
        }
        // The free list is needed only during this refresh.
        m_colFreePositions.clear();
    } catch (const ComError &error) {
        Hide();
        ReportError(StatusError::ReagentError, error.source(), QStringLiteral("RefreshScreen"));
    }
}

void frmReagents::AddWedge(WedgeInfo &objWedge, quint8 nBefore)
{
    try {
        // nBefore counts from 1; 0 appends.
        if (nBefore == 0)
            m_colWedges.append(objWedge);
        else
            m_colWedges.insert(nBefore - 1, objWedge);
        m_colFreePositions.removeOne(static_cast<qint16>(objWedge.Position));
    } catch (const ComError &error) {
        Hide();
        ReportError(StatusError::ReagentError, error.source(), QStringLiteral("AddWedge"));
    }
}

void frmReagents::PaintOccupied(qint16 nPanel, const WedgeInfo &objWedge)
{
    const InstrumentSystem &system = System();
    const ReagentWedgeItem wedge = system.ReagentWedges().Item(objWedge.Position);
    // Both lots' kit modes are read from the instrument and merged before the severity is weighed.
    const qint32 kitState = ReagentRules::KitState(KitMode(system, wedge.LotInfo.Item(1)),
                                                   KitMode(system, wedge.LotInfo.Item(2)));
    const ReagentRules::PanelStatus status =
        ReagentRules::StatusOf(wedge.ReagentSeverity, kitState);
    const ReagentRules::StyleColors colors = ReagentRules::ColorsOf(status.style);
    lblStatus[nPanel].setCaption(status.text != 0 ? DialogText(status.text) : QString());
    for (Label *label : {&lblPositionLabel[nPanel], &lblPositionValue[nPanel]}) {
        label->setForeColor(colors.text);
        label->setVisible(true);
    }
    lblPositionValue[nPanel].setCaption(QString::number(objWedge.Position));
    SSpnlReagent[nPanel].setBackColor(colors.back);
    SSpnlReagent[nPanel].setForeColor(colors.text);
    for (Label *label : {&lblReagentLot[nPanel], &lblName[nPanel], &lblStatus[nPanel],
                         &lblTestsLeftLabel[nPanel], &lblTestsLeftValue[nPanel]})
        label->setForeColor(colors.text);
    lblName[nPanel].setCaption(ReagentRules::DisplayName(wedge.TestName, wedge.ReagentPart));
    lblReagentLot[nPanel].setCaption(QString::number(wedge.LotInfo.Item(1).ReagentLot));
    // The caption holds the count even when it is negative; only visibility hides it, and
    // DisplayKitColumn parses this caption again.
    lblTestsLeftValue[nPanel].setCaption(QString::number(wedge.NumTestsRemain));
    const bool bCounted = wedge.NumTestsRemain >= 0;
    lblTestsLeftLabel[nPanel].setVisible(bCounted);
    lblTestsLeftValue[nPanel].setVisible(bCounted);
}

void frmReagents::PaintEmpty(qint16 nPanel, qint16 nPosition)
{
    const ReagentRules::StyleColors colors = ReagentRules::ColorsOf(ReagentRules::Style::Empty);
    SSpnlReagent[nPanel].setBackColor(colors.back);
    SSpnlReagent[nPanel].setForeColor(colors.text);
    for (Label *label :
         {&lblName[nPanel], &lblReagentLot[nPanel], &lblStatus[nPanel], &lblTestsLeftLabel[nPanel],
          &lblTestsLeftValue[nPanel], &lblPositionLabel[nPanel], &lblPositionValue[nPanel]})
        label->setForeColor(colors.text);
    // An empty name marks the panel as unloaded, which makes DisplayExtraInfo ignore clicks on it.
    lblName[nPanel].setCaption(QString());
    lblReagentLot[nPanel].setCaption(QString());
    lblStatus[nPanel].setCaption(DialogText(EmptyStatusText));
    lblTestsLeftLabel[nPanel].setVisible(false);
    lblTestsLeftValue[nPanel].setVisible(false);
    // The position stays visible, so an empty panel still shows which position it stands for.
    lblPositionLabel[nPanel].setVisible(true);
    lblPositionValue[nPanel].setVisible(true);
    lblPositionValue[nPanel].setCaption(QString::number(nPosition));
}
