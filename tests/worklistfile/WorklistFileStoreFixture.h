#pragma once

#include "WorklistFileTestSupport.h"
#include "support/StoreFixture.h"

#include "components/WorklistData.h"
#include "components/WorklistExport.h"
#include "components/WorklistImport.h"
#include "platform/services/DisplayFormatter.h"

#include <memory>

// A fresh database with the seeded catalogue, the four worklist record objects and the import,
// made through the registered factories as the screens make them.
class WorklistFileStoreFixture : public StoreFixture
{
protected:
    void SetUp() override;

    // The keys of the seeded catalogue.
    QList<qint32> controlLots();
    QList<qint32> adjustorDefinitions();
    void setControlLotActive(qint32 controlsId, bool active);

    // The entries on the worklist now, read entry by entry through the record objects.
    WorklistLines worklist();
    // Saves the worklist to the file as the worklist display does.
    void save(const QString &path);
    // The kinds of all entries in the order they were added.
    QList<qint32> kindsInOrderAdded() const;
    qint64 entryCount() const;

    // A sample of every kind whose control lot and adjustor definition exist.
    WorklistLines validLines();

    void writeFile(const QString &path, const QByteArray &bytes) const;

    DisplayFormatter m_formatter;
    std::shared_ptr<PatWLCollab> m_patients;
    std::shared_ptr<CtlWLCollab> m_controls;
    std::shared_ptr<AdjWLCollab> m_adjustors;
    std::shared_ptr<VerWLCollab> m_verifiers;
    std::shared_ptr<AdjData> m_adjData;
    std::shared_ptr<CtlData> m_ctlData;
    std::shared_ptr<WorklistImport> m_import;
    std::shared_ptr<WorklistExport> m_export;
};
