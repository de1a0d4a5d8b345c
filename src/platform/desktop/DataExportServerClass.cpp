/*
 * Keeps a single export window that is created on the first ShowExport and rearranged on every
 * call. The first show only loads the window; later shows display it and bring it to the front.
 * CloseExport and the destructor both unload the window.
 */
#include "platform/desktop/DataExportServerClass.h"

#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "platform/desktop/frmDataExport.h"

DataExportServerClass::~DataExportServerClass()
{
    CloseExport();
}

void DataExportServerClass::ShowExport(qint32 lTop, qint32 lBackColor, std::shared_ptr<Formatter>,
                                       std::shared_ptr<StringTable> objStringTable, bool bFirstShow)
{
    // When no string table is given, a new one is used so that Arrange always has texts.
    if (!objStringTable)
        objStringTable = New<StringTable>();
    if (!m_form) {
        m_form = new frmDataExport;
        // The connection is made only when the form is created, so a later ShowExport does not
        // emit the signal twice per click.
        connect(&m_form->SScmdClose, &Control::Click, this, &DataExportServerClass::closeClicked);
    }
    m_form->Arrange(lTop, lBackColor, *objStringTable);
    if (bFirstShow) {
        m_form->Load();
        return;
    }
    m_form->Show();
    m_form->ZOrder(0);
}

void DataExportServerClass::CloseExport()
{
    if (m_form)
        m_form->Unload();
    // QPointer is already null if the form was destroyed elsewhere, so calling CloseExport twice
    // does nothing the second time.
    m_form.clear();
}

void DataExportServerClass::closeClicked()
{
    // The form is hidden rather than unloaded, so the next ShowExport reuses it.
    m_form->Hide();
    emit CloseButtonClicked();
}
