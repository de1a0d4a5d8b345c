#pragma once

#include "components/LISLink.h"

#include <QList>
#include <QStringList>
#include <memory>

// A link that records what it is asked: the results handed to it and the host queries. A query
// stays pending until cancelled; with `refuse` the line is not open and a query is refused as the
// real link refuses it.
class RecordingLISLink final : public LISLink
{
public:
    void RegisterChannel(std::shared_ptr<EventChannel>) override {}
    void UnregisterChannel() override {}
    QString Start() override { return {}; }
    void Stop() override {}
    bool IsOpen() const override { return !refuse; }
    LISLineState LineState() const override { return line; }
    void SendResults(const QList<qint32> &resultIDs) override { handed.append(resultIDs); }
    void SendHostQuery(const QString &sAccession) override;
    bool QueryPending() const override { return pending; }
    void CancelHostQuery() override;

    QList<QList<qint32>> handed;
    QStringList queries;
    bool pending = false;
    qint32 cancels = 0;
    bool refuse = false;
    LISLineState line{LISLineState::Open, {}, {}};
};

// Registered for LISLinkFactory: every screen and component takes this one link.
class FixedLISLinkFactory final : public LISLinkFactory
{
public:
    explicit FixedLISLinkFactory(std::shared_ptr<LISLink> link) : m_link(std::move(link)) {}
    std::shared_ptr<LISLink> GetLink() override { return m_link; }

private:
    std::shared_ptr<LISLink> m_link;
};
