#pragma once

#include "WorklistEntryFixture.h"
#include "support/FakeStorageVolumes.h"
#include "support/RecordingReportManager.h"
#include "worklist/frmWorklistDisplay.h"

#include <QTemporaryDir>

// The worklist display, reached from the worklist entry screen as an operator reaches it, on a
// fresh database with the real store and, in place of the machine's volumes, only "/" until a
// test mounts more. Its clock moves on a second at every reading, so the
// pause of the file loading passes at once; a test may stop it.
class WorklistDisplayFixture : public WorklistEntryFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    frmWorklistDisplay &OpenDisplay();
    frmWorklistDisplay &Display() const;

    // Each row as "cup|kind|accession|name|test|dilution|kit lot|status", in list order.
    QStringList Rows() const;
    // Clicks the row (from 1) as the operator does.
    void ClickRow(qint32 nRow);
    qint32 SelectedRowIndex() const;
    // The tests of a started entry, as the instrument records them.
    void AddTest(qint32 lKey, const QString &sCode, const QString &sKitLot, const QString &sStatus);
    // A pending LIS order.
    void AddLISOrder(const QString &sAccession, qint32 lKind, const QString &sTest);
    void ActivateAgain();

    QTemporaryDir m_folder;
    double m_dClock = 36000;
    bool m_bClockRuns = true;
    std::shared_ptr<RecordingReportManager> m_reports;
    std::shared_ptr<FakeStorageVolumes> m_volumes;
};
