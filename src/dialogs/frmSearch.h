#pragma once

#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/TextBox.h"

#include <QString>
#include <QtGlobal>

class ComError;

// The search-criteria dialog for eight searches (SearchFieldTable::Search). Make a new one, call
// SetCaptions with the type, fill cboTests for the review searches, Show it modeless. Search or
// Cancel raises SearchCriteria once (Cancel with seven empty texts) and unloads the dialog. It
// searches nothing and never enables or disables other windows.
class frmSearch : public Form
{
    Q_OBJECT

public:
    frmSearch();

    void SetCaptions(qint32 enSearchType);

    Label lblTitle;
    Label lblSearchCriterias;
    ControlArray<Label> lblSearchField;
    ControlArray<TextBox> txtSearchField;
    ComboBox cboTests;
    SSCommand SScmdSearch;
    SSCommand SScmdCancel;
    ImageList imgListSearch;

signals:
    // The texts of txtSearchField(0) to (6) exactly as they stand.
    void SearchCriteria(bool bCancel, const QString &sField1, const QString &sField2,
                        const QString &sField3, const QString &sField4, const QString &sField5,
                        const QString &sField6, const QString &sField7);

protected:
    void Form_Load() override;

private:
    void ShowFields();

    void cboTests_Click();
    void SScmdSearch_Click();
    void SScmdCancel_Click();
    void txtSearchField_KeyPress(qint16 Index, qint16 &KeyAscii);

    // Ends an event handler's trail and reports the error.
    static void Report(const ComError &error, const char *sProcedure);

    qint32 m_enSearchType = -1;
};
