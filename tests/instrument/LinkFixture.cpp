/*
 * Sets up a link for each test: a controller and file transfer from one InstrumentLinkFactory,
 * wired to the fixture's error and link channels. On request it adds a simulator port replaying a
 * scenario file. TearDown closes the port before the controller, and drops it before the base
 * fixture tears down.
 */
#include "LinkFixture.h"

#include <QFile>

#include "components/ComponentRegistry.h"

void LinkFixture::SetUp()
{
    SystemFixture::SetUp();
    const std::shared_ptr<InstrumentLinkFactory> factory = New<InstrumentLinkFactory>();
    m_controller = factory->GetController();
    m_transfer = factory->GetFileTransfer();
    m_controller->SetErrorChannel(m_errorChannel);
    m_controller->SetLinkChannel(m_linkChannel);
}

void LinkFixture::TearDown()
{
    // m_port is set only by StartSimulator, so tests without a simulator skip this.
    if (m_port)
        m_port->Close();
    m_controller->Close();
    m_port.reset();
    SystemFixture::TearDown();
}

void LinkFixture::StartSimulator(const QString &scenario)
{
    m_port = New<PortFactory>()->CreatePort(PortKind::Simulator, m_portChannel);
    m_port->SetMessageFile(WriteFile("scenario.msg", scenario.toUtf8()));
    m_port->SetMessageLog(tempPath("simulator.log"));
    m_port->SetSettingC(26);
    m_port->Open();
    m_controller->SetPort(m_port);
}

QString LinkFixture::SimulatorLog() const
{
    QFile log(tempPath("simulator.log"));
    // Returns an empty string when the simulator wrote no log.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QString LinkFixture::WriteFile(const QString &name, const QByteArray &content) const
{
    const QString path = tempPath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QList<qint32> LinkFixture::Progress() const
{
    QList<qint32> percents;
    // One percentage for each TransferProgress event the link channel holds.
    for (const QVariant &percent : m_linkChannel->DataOf(LinkEvent::TransferProgress))
        percents.append(percent.toInt());
    return percents;
}
