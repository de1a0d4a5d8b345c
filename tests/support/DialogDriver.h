#pragma once

#include "platform/controls/Form.h"
#include "support/ScreenOperator.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

class ListItem;
class ListItemCollection;
class frmMessage;
class frmSearch;

// The form of the kind on view now that was shown last, or null.
template <typename T> T *LastShownForm()
{
    T *found = nullptr;
    for (Form *form : Forms()) {
        if (auto *dialog = qobject_cast<T *>(form); dialog && dialog->Visible())
            found = dialog;
    }
    return found;
}

// The operator's hands on the program's dialogs: the message box and the search dialog on view
// now (the last one shown), and their answers.
frmMessage *OpenMessageBox();
QString OpenMessageBoxText();
// Presses the box's button for the answer; a test failure when there is none.
void AnswerMessageBox(qint32 nAnswer);
frmSearch *OpenSearchDialog();
// Types the texts into the fields from the first on and presses Search.
void AnswerSearchDialog(const QStringList &fields);
void CancelSearchDialog();

// A list row's text and its first nColumns - 1 sub-items, joined by "|".
QString ListRowText(const ListItem &row, qint16 nColumns);
// Each row of the list as its text and the sub-items of the columns, joined by "|".
QStringList ListRowsText(ListItemCollection &rows, std::initializer_list<qint16> columns);
