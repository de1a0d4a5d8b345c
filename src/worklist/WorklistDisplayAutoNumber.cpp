// Auto Number: the entries of the rows without a cup, from the selected one down, get consecutive
// cups, one an entry, which every row of the entry shows.
#include "worklist/frmWorklistDisplay.h"

#include "worklist/WorklistDisplayTrail.h"

namespace {

constexpr qint32 CupNumberPanel = 0;

} // namespace

QList<StartingCup::Row> frmWorklistDisplay::NumberingRows()
{
    QList<StartingCup::Row> rows;
    ListItemCollection &items = mlstDisplay.ListItems();
    rows.reserve(items.Count());
    for (qint32 index = 1; index <= items.Count(); ++index) {
        const ListItem &row = items.Item(index);
        rows.append({row.Text(), row.SubItems(KindColumn), row.Tag()});
    }
    return rows;
}

void frmWorklistDisplay::SScmdAutoNumber_Click()
{
    DisplayReported("SScmdAutoNumber_Click", [this] {
        const ListItem *selected = SelectedRow();
        switch (StartingCup::CheckOpening(NumberingRows(), selected ? selected->Index() - 1 : -1)) {
        case StartingCup::Opening::NoSelection:
            ShowNotice(StartingCup::NoSelectionText);
            break;
        case StartingCup::Opening::HasCup:
            ShowNotice(StartingCup::HasCupText);
            break;
        case StartingCup::Opening::Open:
            m_lPanelMode = CupNumberPanel;
            Display_Panel();
            break;
        }
    });
}

void frmWorklistDisplay::txtCupNumber_KeyPress(qint16 &KeyAscii)
{
    if (!StartingCup::KeyPasses(KeyAscii))
        KeyAscii = 0;
}

// An entry that has left the worklist since the list was built keeps its blank rows: its cup must
// not go to whatever entry is current instead.
void frmWorklistDisplay::SScmdOK_Click()
{
    DisplayReported("SSScmdOK_Click", [this] {
        const StartingCup::Start start = StartingCup::ReadStart(txtCupNumber.Text());
        if (start.status == StartingCup::StartStatus::Blank)
            return;
        if (start.status == StartingCup::StartStatus::OutOfRange) {
            const auto selectText = [this] {
                txtCupNumber.setSelStart(0);
                txtCupNumber.setSelLength(qint32(txtCupNumber.Text().trimmed().size()));
            };
            selectText();
            txtCupNumber.SetFocus();
            ShowNotice(StartingCup::OutOfRangeText);
            // The message disables the screen, which takes the selection from the box: it is
            // made again for the operator to type over once the message is answered.
            selectText();
            return;
        }
        const ListItem *selected = SelectedRow();
        const QList<StartingCup::Step> steps =
            StartingCup::Plan(NumberingRows(), selected ? selected->Index() - 1 : -1, start.cup);
        // The rows are taken before any is numbered: a numbered row may move in the sorted list.
        QList<QList<ListItem *>> rows;
        for (const StartingCup::Step &step : steps) {
            QList<ListItem *> &entryRows = rows.emplace_back();
            for (const qint32 row : step.rows)
                entryRows.append(&mlstDisplay.ListItems().Item(row + 1));
        }
        for (qsizetype index = 0; index < steps.size(); ++index) {
            const StartingCup::Step &step = steps[index];
            if (!StartingCup::WriteCup(KindCollab(step.kind), step.primaryKey, step.cup))
                continue;
            for (ListItem *row : std::as_const(rows[index]))
                row->setText(step.cupText);
            m_shownRows.reset();
        }
        Close_Panel();
    });
}

void frmWorklistDisplay::SScmdCancel_Click()
{
    DisplayReported("SScmdCancel_Click", [this] { Close_Panel(); });
}
