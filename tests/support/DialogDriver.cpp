/*
 * Drives the message box and the search dialog as an operator would: it finds the newest visible
 * form of each kind and acts on its controls through the controls test helpers. It also turns list
 * rows into text joined by "|" for comparison.
 */
#include "support/DialogDriver.h"

#include "components/ErrorMonitor.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "platform/controls/ListItem.h"
#include "platform/controls/ListItemCollection.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

frmMessage *OpenMessageBox()
{
    return LastShownForm<frmMessage>();
}

QString OpenMessageBoxText()
{
    const frmMessage *box = OpenMessageBox();
    return box ? box->lblTitle.Caption() : QString();
}

// A button matches when it is visible and its Tag holds the answer's number. Setting its value
// presses it, and pending events are drained before returning.
void AnswerMessageBox(qint32 nAnswer)
{
    frmMessage *box = OpenMessageBox();
    ASSERT_NE(box, nullptr) << "no message box on view";
    for (SSCommand &button : box->SScmdAction) {
        if (button.Visible() && button.Tag().toInt() == nAnswer) {
            button.setValue(true);
            DrainEvents();
            return;
        }
    }
    FAIL() << "the message box has no button for answer " << nAnswer;
}

frmSearch *OpenSearchDialog()
{
    return LastShownForm<frmSearch>();
}

void AnswerSearchDialog(const QStringList &fields)
{
    frmSearch *dialog = OpenSearchDialog();
    ASSERT_NE(dialog, nullptr) << "no search dialog on view";
    // Field i takes fields[i], so fields must hold no more texts than the dialog has fields.
    for (qint16 i = 0; i < qint16(fields.size()); ++i) {
        Focus(dialog->txtSearchField[i]);
        TypeText(dialog->txtSearchField[i], fields[i]);
    }
    ClickOn(dialog->SScmdSearch);
}

void CancelSearchDialog()
{
    frmSearch *dialog = OpenSearchDialog();
    ASSERT_NE(dialog, nullptr) << "no search dialog on view";
    ClickOn(dialog->SScmdCancel);
}

// Sub-items 1 to nColumns - 1 follow the row's text. With nColumns 3 a row reads "text|sub1|sub2";
// with 1 or less it is the text alone.
QString ListRowText(const ListItem &row, qint16 nColumns)
{
    QStringList texts{row.Text()};
    for (qint16 i = 1; i < nColumns; ++i)
        texts.append(row.SubItems(i));
    return texts.join(QLatin1Char('|'));
}

QStringList ListRowsText(ListItemCollection &rows, std::initializer_list<qint16> columns)
{
    QStringList texts;
    // Items are numbered from 1 up to Count. Only the asked columns follow, in the given order:
    // {3, 1} gives "text|sub3|sub1".
    for (qint32 index = 1; index <= rows.Count(); ++index) {
        const ListItem &row = rows.Item(index);
        QStringList cells{row.Text()};
        for (const qint16 column : columns)
            cells.append(row.SubItems(column));
        texts.append(cells.join(QLatin1Char('|')));
    }
    return texts;
}
