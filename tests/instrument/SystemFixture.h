#pragma once

#include <QStringList>
#include <functional>

#include "FakeEventChannel.h"
#include "components/InstrumentSystem.h"
#include "support/AppFixture.h"
#include "support/MemoryRegistry.h"

// A system object from the registry, listening on a fake link channel, with fake error and
// result-data channels beside it.
class SystemFixture : public AppFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Delivers lines as the controller does: status messages on the link channel.
    void Feed(const QStringList &lines);
    void HandOverResultChannel() { m_system->SetResultDataChannel(m_resultChannel); }
    // Waits (bounded) until the check holds, handling events meanwhile.
    static bool WaitUntil(const std::function<bool()> &check, int timeoutMs = 5000);
    // The reports on the error channel: their numbers, and their additions.
    QList<qint32> ReportedNumbers() const;
    QStringList ReportedAdditions() const;

    std::shared_ptr<MemoryRegistry> m_registry = std::make_shared<MemoryRegistry>();
    std::shared_ptr<FakeEventChannel> m_linkChannel = std::make_shared<FakeEventChannel>(0);
    std::shared_ptr<FakeEventChannel> m_errorChannel = std::make_shared<FakeEventChannel>(1);
    std::shared_ptr<FakeEventChannel> m_resultChannel = std::make_shared<FakeEventChannel>(7);
    std::shared_ptr<InstrumentSystem> m_system;
};
