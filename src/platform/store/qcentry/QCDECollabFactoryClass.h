#pragma once

#include "components/QCData.h"

// The QC data objects' factory. The record objects come from the store, each new.
class QCDECollabFactoryClass final : public QCDECollabFactory
{
public:
    // The QC data objects keep nothing from one session to the next, so there is nothing to
    // put away when a session ends.
    void OnShutDown() override {}
    std::shared_ptr<QCDELimitsCollab> GetLimitsCollab() override;
    std::shared_ptr<QCDEControlsCollab> GetControlsCollab() override;
    std::shared_ptr<QCDEControlNamesCollab> GetControlNamesCollab() override;
    std::shared_ptr<QCDELevelsCollab> GetLevelsCollab() override;
    std::shared_ptr<QCDERulesCollab> GetRulesCollab() override;
    std::shared_ptr<QCDETestsControlsCollab> GetTestsControlsCollab() override;
    std::shared_ptr<QCDETransaction> GetTransaction() override;
    std::shared_ptr<QCDETestsCollab> GetTestsCollab() override;
    std::shared_ptr<QCDETestLevelsCollab> GetTestLevelsCollab() override;
};
