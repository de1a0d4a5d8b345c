#pragma once

#include "components/LISScreenData.h"

class LISScreenAutoSend;

// Sends what the operator tagged through the session's LIS link. The link's paused state is the
// automatic sending's: pausing the link stops both.
class LISSendCollabClass final : public LISSendCollab
{
public:
    explicit LISSendCollabClass(LISScreenAutoSend &autoSend) : m_autoSend(autoSend) {}

    void Init(std::shared_ptr<LISScreenDAWrapper> objWrapper,
              std::shared_ptr<LISScreenSettings> objSettings) override;
    bool LISActive() const override;
    void SetLISActive(bool bLISActive) override;
    bool Busy() const override;
    LISLineState LineState() const override;
    qint16 Send(const QList<qint32> &resultIDs) override;
    qint16 ReSend(const QList<qint32> &resultIDs) override;
    qint16 Clear(const QList<qint32> &resultIDs) override;
    bool HideSent() const override;
    void SetHideSent(bool bHideSent) override;

private:
    LISScreenDAWrapper &wrapper() const;
    LISScreenSettings &settings() const;
    qint16 hand(const QList<qint32> &resultIDs);

    LISScreenAutoSend &m_autoSend;
    std::shared_ptr<LISScreenDAWrapper> m_wrapper;
    std::shared_ptr<LISScreenSettings> m_settings;
    std::shared_ptr<LISScreenResult> m_result;
};
