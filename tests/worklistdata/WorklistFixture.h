#pragma once

#include "support/ErrorNumber.h"
#include "support/StoreFixture.h"

#include "components/ComError.h"
#include "components/WorklistData.h"

#include <memory>

// A fresh database with the seeded catalogue, and the worklist record objects made through the
// registered factory, as the screens make them.
class WorklistFixture : public StoreFixture
{
protected:
    void SetUp() override;

    std::shared_ptr<CollabFactory> factory() const { return m_factory; }
    // Remakes the factory, as a screen loaded after the database was reopened does.
    void renewFactory();

    // Keys of the seeded catalogue, looked up through the record objects.
    QList<qint32> controlLots();
    QList<qint32> adjustorDefinitions();

    // What the instrument does when it starts an entry: a status above 0.
    void setSampleStatus(qint32 primaryKey, qint32 status);
    // ... and the tests it records for the entry.
    void addStartedTests(qint32 primaryKey, const QList<TestKitInfoItem> &tests);
    qint64 rowCount(const QString &table) const;

private:
    std::shared_ptr<CollabFactory> m_factory;
};

// The keys of the entries a record object steps through, from MoveFirst to EOF.
QList<qint32> KeysOf(WorklistCollab &collab);
