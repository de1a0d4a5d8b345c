#pragma once

#include "components/ReviewData.h"
#include "components/WorklistData.h"
#include "support/ErrorNumber.h"
#include "support/RunSamples.h"
#include "support/StoreFixture.h"

#include <functional>
#include <memory>

// The kinds' entries and samples, told apart by their cups.
struct StoredKind
{
    const char *name;
    qint32 kind;
    // Makes an entry and a finished sample for it with one result of `test`.
    std::function<FinishedSample(const Database &, const QString &test)> make;
    // The kind's record object, as the sample record interface.
    std::function<std::shared_ptr<SampleCollab>(CollabFactory &)> collab;
};

inline void PrintTo(const StoredKind &c, std::ostream *out)
{
    *out << c.name;
}

extern const StoredKind StoredKinds[4];

// A fresh database with the seeded catalogue, the sample store and the review record objects.
class ReviewFixture : public StoreFixture
{
protected:
    void SetUp() override;

    CollabFactory &factory() { return *m_factory; }

    // Stores the sample read at `timeRead` from `cup`, where its entry stands; its key.
    qint32 store(FinishedSample sample, qint16 cup, const QDateTime &timeRead);
    qint32 store(const StoredKind &kind, qint16 cup, const QDateTime &timeRead,
                 const QString &test = QStringLiteral("TSH"));
    StoredSample storeWithResults(FinishedSample sample);

    FinishedResult result(const QString &test, double value,
                          qint32 status = RunStatus::Finished) const
    {
        return RunSamples::Result(database(), test, value, status);
    }
    void exec(const QString &statement);

private:
    std::shared_ptr<SampleStore> m_store;
    std::shared_ptr<CollabFactory> m_factory;
};

// The cups of the samples from the current one to the end, joined by ",".
QString CupsFromHere(SampleCollab &samples);

// 2026-03-04 at hh:mm:ss.zzz UTC.
QDateTime At(int hour, int minute = 0, int second = 0, int msec = 0);
