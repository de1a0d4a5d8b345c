#pragma once

#include "components/QCData.h"

// The QC data objects' factory. The look-up objects come from the store.
class QCDECollabFactoryClass final : public QCDECollabFactory
{
public:
    // The QC data objects keep nothing from one session to the next, so there is nothing to
    // put away when a session ends.
    void OnShutDown() override {}
    std::shared_ptr<QCDETestsControlsCollab> GetTestsControlsCollab() override;
    std::shared_ptr<QCDETestsCollab> GetTestsCollab() override;
};
