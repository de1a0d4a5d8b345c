#pragma once

#include "components/EventChannel.h"
#include "components/LISLink.h"
#include "lis/frmLIS.h"
#include "support/RecordingLISLink.h"
#include "support/ScreenOperator.h"
#include "support/StoreFixture.h"

#include <QStringList>
#include <memory>

// A fresh database with the seeded catalogue, the real store, services and report manager
// (printouts become PDF files in the test's folder), the session's result and LIS channels and
// error channel, and the recording link. A test fails when an error was reported that it did not
// expect.
class LISScreenFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A finished patient result of TSH; returns its Res_ID.
    qint32 StorePatient(const QString &accession, const QString &lastName, double value,
                        qint32 status = 20);
    qint32 StoreControl();
    qint32 StoreOrder(const QString &accession, const QString &test);
    // The LIS display settings of the configuration record.
    void SetDisplay(bool bPatients, bool bControls, bool bAdjustors, bool bVerifiers);
    void Execute(const QString &statement) const;

    // The screen set up as the session start does, loaded, and shown by the toolbar.
    frmLIS &Open();
    frmLIS &Screen() const;
    // Each row as "cup|accession|name|test|status|flags|key", in list order.
    QStringList Rows() const;
    // The keys of the selected rows, in list order.
    QList<qint32> SelectedKeys() const;
    void Press(SSCommand &button);
    void ClickRow(qint32 nRow) { ClickListRow(Screen().ListViewLISRecords, nRow); }
    // The message box on view, its text ("" without one), and the answer to it.
    QString ShownText() const;
    void Answer(qint32 nAnswer);
    QString reportsDir() const { return tempPath(QStringLiteral("reports")); }

    std::shared_ptr<RecordingLISLink> m_link = std::make_shared<RecordingLISLink>();
    std::shared_ptr<EventChannel> m_resultChannel;
    std::shared_ptr<EventChannel> m_lisChannel;
    SessionErrorChannel m_errors;
    bool m_bErrorsExpected = false;
};
