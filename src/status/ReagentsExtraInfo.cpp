/*
 * Fills and closes the extra-info panel for a clicked reagent panel. DisplayExtraInfo clears both
 * kit columns, copies the name, position and status from the clicked panel, and finds the wedge
 * through m_colWedges. DisplayKitColumn then fills one column per lot that has an assay lot,
 * reading each kit's dates and status from the instrument. A failing column closes the panel
 * without a report, while other ComErrors close it and are reported. Opening and closing the panel
 * each switch the toolbar's help context.
 */
#include "status/frmReagents.h"

#include "components/ComError.h"
#include "components/Formatter.h"
#include "components/InstrumentSystem.h"
#include "components/StatusErrors.h"
#include "dialogs/DialogTexts.h"
#include "session/ErrorReporting.h"
#include "session/ScreenToolBar.h"
#include "status/ReagentRules.h"

// The extra-info panel: the kit lots that supply the clicked wedge, one column each.

namespace {

constexpr qint32 CanonicalDate = 1;

// The value labels of one kit column, in the order they are emptied.
ControlArray<Label> frmReagents::*const ColumnValues[] = {
    &frmReagents::lblExtraInfoTestsLeft,
    &frmReagents::lblExtraInfoReagentLotNumber,
    &frmReagents::lblExtraInfoTestLotNumber,
    &frmReagents::lblExtraInfoKitLotNumber,
    &frmReagents::lblExtraInfoKitExpirationDate,
    &frmReagents::lblExtraInfoDays,
    &frmReagents::lblExtraInfoLastAdjustmentDate,
    &frmReagents::lblExtraInfoAdjustmentDueDate,
    &frmReagents::lblKitStatusInfo,
};

} // namespace

void frmReagents::ClearExtraInfo()
{
    // Both columns are emptied, so a wedge with one lot shows nothing left over from the previous
    // wedge.
    for (qint16 column = 0; column < 2; ++column)
        for (ControlArray<Label> frmReagents::*values : ColumnValues)
            (this->*values)[column].setCaption(QString());
}

void frmReagents::DisplayExtraInfo(qint16 Index)
{
    try {
        // A click while the panel is open is ignored until it is closed.
        if (pnlExtraInfo.Visible())
            return;
        ClearExtraInfo();
        // Only occupied panels carry a name, and RefreshScreen paints those first, so a named
        // panel's Index is also a valid index into m_colWedges.
        if (lblName[Index].Caption().isEmpty())
            return;
        pnlExtraInfo.setVisible(true);
        lblExtraInfoTestName.setCaption(QStringLiteral("TESSARYN ") + lblName[Index].Caption());
        const ReagentWedgeItem wedge =
            System().ReagentWedges().Item(m_colWedges.at(Index).Position);
        // Lots are numbered from 1; column 0 shows lot 1 only when it names an assay lot.
        const bool bFirst = wedge.LotInfo.Item(1).AssayLot != 0;
        lblKit[0].setVisible(bFirst);
        if (bFirst && !DisplayKitColumn(0, Index)) {
            pnlExtraInfo.setVisible(false);
            return;
        }
        lblExtraInfoPosition.setCaption(lblPositionValue[Index].Caption());
        lblExtraInfoErrorMessages.setVisible(true);
        lblExtraInfoErrorMessages.setCaption(lblStatus[Index].Caption());
        // Count is checked first, so a wedge with a single lot never asks for lot 2.
        const bool bSecond = wedge.LotInfo.Count() > 1 && wedge.LotInfo.Item(2).AssayLot != 0;
        if (bSecond && !DisplayKitColumn(1, Index)) {
            pnlExtraInfo.setVisible(false);
            return;
        }
        lblKit[1].setVisible(bSecond);
        // Column 1's value labels follow its heading; column 0's are not hidden here.
        for (ControlArray<Label> frmReagents::*values : ColumnValues)
            (this->*values)[1].setVisible(bSecond);
        // SScmdCloseExtraInfo_Click puts the form's own help context back.
        SessionToolBar().SetHelpContext(pnlExtraInfo.HelpContextID());
    } catch (const ComError &error) {
        pnlExtraInfo.setVisible(false);
        ReportError(StatusError::ReagentError, error.source(), QStringLiteral("DisplayExtraInfo"));
    }
}

bool frmReagents::DisplayKitColumn(qint16 nColumn, qint16 nPanel)
{
    try {
        const ReagentWedgeItem wedge =
            System().ReagentWedges().Item(m_colWedges.at(nPanel).Position);
        const ReagentLotItem &lot = wedge.LotInfo.Item(nColumn + 1);
        bool bCounted = false;
        // Only a caption that parses as a whole number of 0 or more is copied. PaintOccupied
        // writes even a negative count into that caption, so an uncounted wedge leaves this cell
        // empty.
        lblTestsLeftValue[nPanel].Caption().toInt(&bCounted);
        if (bCounted && lblTestsLeftValue[nPanel].Caption().toInt() >= 0)
            lblExtraInfoTestsLeft[nColumn].setCaption(lblTestsLeftValue[nPanel].Caption());
        lblExtraInfoReagentLotNumber[nColumn].setCaption(lblReagentLot[nPanel].Caption());
        lblExtraInfoTestLotNumber[nColumn].setCaption(QString::number(lot.AssayLot));
        lblExtraInfoKitLotNumber[nColumn].setCaption(QString::number(lot.KitLot));
        // The dates are emptied first, so a lot without a kit returns with no dates showing.
        for (ControlArray<Label> *dates :
             {&lblExtraInfoKitExpirationDate, &lblExtraInfoAdjustmentDueDate,
              &lblExtraInfoLastAdjustmentDate, &lblExtraInfoDays})
            (*dates)[nColumn].setCaption(QString());
        // With no kit there is nothing to ask the instrument, and the status text stays as
        // ClearExtraInfo left it.
        if (lot.KitID == 0)
            return true;
        KitStatusRecord record;
        System().GetKitStatus(lot.KitID, true, record);
        const qint32 lDateFormat = System().Settings()->DateFormat;
        // A date the instrument did not give stays empty.
        const auto dateText = [this, lDateFormat](const QDateTime &date) {
            return date.isNull() ? QString()
                                 : m_objFormatter->FormatDate(date, CanonicalDate, lDateFormat);
        };
        // The expiration and due dates are shown only when an expiration exists; the last
        // adjustment and the day count are filled regardless, each empty when its date is null.
        if (!record.KitExpiration.isNull()) {
            lblExtraInfoKitExpirationDate[nColumn].setCaption(dateText(record.KitExpiration));
            lblExtraInfoAdjustmentDueDate[nColumn].setCaption(dateText(record.AdjustmentDue));
        }
        lblExtraInfoLastAdjustmentDate[nColumn].setCaption(dateText(record.LastAdjustment));
        lblExtraInfoDays[nColumn].setCaption(
            ReagentRules::DaysUntilAdjustment(record.LastAdjustment, record.AdjustmentDue));
        const qint32 lStatusText = ReagentRules::KitStatusText(record.StatusMode);
        // A mode without text, for which KitStatusText gives 0, leaves the status empty.
        lblKitStatusInfo[nColumn].setCaption(lStatusText != 0 ? DialogText(lStatusText)
                                                              : QString());
        return true;
    } catch (const ComError &) {
        // The caller closes the panel; a kit that cannot be shown is no error to report.
        return false;
    }
}

void frmReagents::SScmdCloseExtraInfo_Click()
{
    pnlExtraInfo.setVisible(false);
    SessionToolBar().SetHelpContext(HelpContextID());
}
