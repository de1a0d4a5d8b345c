#pragma once

#include "platform/instrument/PortBase.h"

// A line to the instrument that the test writes bytes to: what arrives is cut into lines and
// checked as the serial port does it, and published on the port's channel.
class ByteLinePort final : public PortBase
{
public:
    using PortBase::PortBase;

    QString Description() const override { return QStringLiteral("Test line"); }
    void Open() override { m_open = true; }
    void Close() override;
    bool IsOpen() const override { return m_open; }
    void PrepareForRun(qint32) override { ForgetReceived(); }
    // The test's instrument answers nothing.
    void Send(const QString &) override {}

    void Arrive(const QByteArray &bytes) { PublishReceived(bytes); }

private:
    bool m_open = false;
};
