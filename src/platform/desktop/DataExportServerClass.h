#pragma once

#include "components/DataExport.h"

#include <QPointer>

class frmDataExport;

// The export program as a window of this program rather than a process of its own: its process
// id is 0, so no later start has a process to end. ShowExport called at the toolbar's load
// (bFirstShow True) prepares the window; called from Export Results it shows it. Its Close
// hides the window and raises CloseButtonClicked. Nothing in it can fail on its own or ask for
// help, so it raises none of the other events.
class DataExportServerClass final : public DataExportServer
{
public:
    ~DataExportServerClass() override;

    qint32 ProcessID() const override { return 0; }
    void ShowExport(qint32 lTop, qint32 lBackColor, std::shared_ptr<Formatter> objFormatter,
                    std::shared_ptr<StringTable> objStringTable, bool bFirstShow) override;
    void CloseExport() override;

private:
    void closeClicked();

    QPointer<frmDataExport> m_form;
};
