#pragma once

#include "support/ErrorNumber.h"
#include "support/RunSamples.h"
#include "support/StoreFixture.h"

#include <memory>

// A fresh database with the seeded catalogue and the sample store made through the registry.
class SampleStoreFixture : public StoreFixture
{
protected:
    void SetUp() override;

    SampleStore &store() { return *m_store; }

    // The number of rows of each table the instrument run writes, and the worklist's rows
    // with their statuses: what a refused write must leave as it was.
    QString snapshot() const;

    FinishedResult result(const QString &test, double value,
                          qint32 status = RunStatus::Finished) const
    {
        return RunSamples::Result(database(), test, value, status);
    }

private:
    std::shared_ptr<SampleStore> m_store;
};
