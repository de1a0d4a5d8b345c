#pragma once

#include "SystemFixture.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"

// The link as a session sets it up: a port on its own channel, a controller and a file
// transfer from one link factory, and the system object of SystemFixture on the link channel.
class LinkFixture : public SystemFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A simulator replaying the scenario text, opened and wired to the controller.
    void StartSimulator(const QString &scenario);
    QString SimulatorLog() const;
    QString WriteFile(const QString &name, const QByteArray &content) const;
    QList<qint32> Progress() const;

    std::shared_ptr<FakeEventChannel> m_portChannel = std::make_shared<FakeEventChannel>(3);
    std::shared_ptr<InstrumentPort> m_port;
    std::shared_ptr<InstrumentController> m_controller;
    std::shared_ptr<FileTransfer> m_transfer;
};
