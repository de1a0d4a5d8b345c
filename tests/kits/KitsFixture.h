#pragma once

#include "support/ScreenOperator.h"
#include "support/ShownMessage.h"
#include "support/StoreFixture.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Form;
class frmAdjustmentLog;

// The store with the seeded catalogue, the services, the session's string table and formatter,
// and an error channel whose reports the test sees. A test fails when an error was reported
// that it did not expect.
class KitsFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A log of the test's own adjustments alone, on its own clock: the adjustments a new
    // database writes for its shipped kits, dated from the real day it was made, are taken out.
    void RemoveShippedAdjustments();
    // A complete adjustment of the test (seeded kit lot), its levels' replicates as given,
    // measured at `when`; returns its AdjHist_ID.
    qint32 StoreAdjustment(const QString &test, const QDateTime &when, const QList<double> &low,
                           const QList<double> &high);
    // The adjustment log as the toolbar's menu shows it, its clock at `now`; a message over it
    // may take the focus.
    static frmAdjustmentLog &OpenAdjustmentLog(const QDateTime &now);
    // The errors reported so far, which are then forgotten (and so expected).
    QList<ReportedError> takeErrors() { return m_errors.take(); }

private:
    SessionErrorChannel m_errors;
    qint16 m_nextCup = 1;
};
