#pragma once

#include "components/WorklistData.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

// One worklist entry with everything the worklist display shows of it.
struct WorklistListingEntry
{
    // WorklistKind.
    qint32 Kind = 0;
    qint32 PrimaryKey = 0;
    qint32 SampleStatus = 0;
    qint16 SampleCupNum = 0;
    qint16 ManDilFact = 0;
    // Patients and verifiers.
    QString AccNum;
    // Patients.
    QString LastName;
    QString FirstName;
    qint32 LinkToSampleID = 0;
    // Controls: the control material of the entry's control lot; empty when the lot is gone.
    QString ControlName;
    // Adjustors: the test and kit lot of the entry's adjustor definition; empty and 0 when the
    // definition is gone.
    QString AdjustorTestName;
    qint32 AdjustorKitLot = 0;
    // Local time, as WorklistCollab::TimeCreated gives it.
    QDateTime TimeCreated;
    // The tests of a started entry, as WorklistCollab::TestKitInfo gives them.
    QList<TestKitInfoItem> Tests;

    bool operator==(const WorklistListingEntry &) const = default;
};

// Reads the whole worklist at once for the worklist display: walking the record objects reads
// one entry per statement, which takes far too long for a worklist of thousands of entries.
class WorklistListing
{
public:
    virtual ~WorklistListing() = default;

    // Every entry, started or not: the patients, controls, adjustors and verifiers, each kind in
    // the order its record object presents it after a Fetch (the order the entries were added),
    // all read in one transaction.
    virtual QList<WorklistListingEntry> ReadListing() = 0;
    // How many entries the instrument has started and not finished (status not pending).
    virtual qint32 EntriesInProcess() = 0;
};
