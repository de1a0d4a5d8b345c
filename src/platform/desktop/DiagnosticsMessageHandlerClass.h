#pragma once

#include "components/DiagnosticsMessageHandler.h"

#include <QPointer>

class frmServiceMessages;

// Sends the service commands over the link's controller and shows in its own window what the
// instrument says of the programs: their text lines, start, early stop, end and faults.
class DiagnosticsMessageHandlerClass final : public DiagnosticsMessageHandler
{
public:
    ~DiagnosticsMessageHandlerClass() override;

    void SetController(std::shared_ptr<InstrumentController> objController) override;
    void SendCommand(const QString &sCommand) override;
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

    // The line the window shows for a link-channel event; empty for an event it does not show.
    static QString LineFor(qint32 lEventID, const QVariant &vData);

private:
    std::shared_ptr<InstrumentController> m_objController;
    QPointer<frmServiceMessages> m_window;
};
