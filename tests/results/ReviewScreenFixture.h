#pragma once

#include "components/InstrumentRun.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "results/frmReviewResults.h"
#include "support/DialogDriver.h"
#include "support/RecordingReportManager.h"
#include "support/RunSamples.h"
#include "support/StoreFixture.h"

#include <QPointer>
#include <QTime>
#include <memory>

// What the screen asked the report manager to print; ratios as the real one computes them.
class RatioReportManager final : public RecordingReportManager
{
public:
    QString CalculateRatio(const QString &sNumerator, const QString &sDenominator, qint16 nDecimals,
                           qint32 lNumberFormat) const override;
};

// A fresh database with the seeded catalogue, the real store, services and shell, samples
// written through the sample store, and results review loaded and shown as the toolbar shows
// it. A test fails when an error was reported that it did not take.
class ReviewScreenFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Samples read today at the time, each with its results; the sample's key.
    qint32 StorePatient(qint16 nCup, const QTime &read, const QList<FinishedResult> &results,
                        const QString &sAccession = QStringLiteral("ACC"));
    qint32 StoreControl(qint16 nCup, const QTime &read, const QList<FinishedResult> &results);
    qint32 StoreAdjustor(qint16 nCup, const QTime &read,
                         const QString &sTest = QStringLiteral("TSH"));
    qint32 StoreVerifier(qint16 nCup, const QTime &read, const QList<FinishedResult> &results);
    qint32 Store(FinishedSample sample, qint16 nCup, const QTime &read);
    FinishedResult Result(const QString &sTest, double dValue,
                          qint32 lStatus = RunStatus::Finished) const;
    void Exec(const QString &sStatement);

    frmReviewResults &OpenScreen();
    frmReviewResults &Screen() const { return *m_screen; }

    // The operator's hands.
    void ChoosePanel(qint32 nKind);
    void Next();
    void Previous();
    void ClickResultRow(qint32 nRow);
    // Opens the search dialog of the kind with its second sample shown and answers it with the
    // fields and the test.
    void Search(qint32 nKind, const QStringList &fields, const QString &sTest = QString());

    // What the screen shows.
    QString Value(qint16 nIndex) const;
    // Each row of the results list: its text and sub-items 1 to nColumns - 1, joined by "|".
    QStringList ResultRows(qint16 nColumns = 3) const;
    QStringList RangeRows() const;
    QStringList FoundRows() const;
    // The cups shown by the walk Next makes from the sample shown now, this one first, as
    // "kind:cup" until Next shows the same sample again.
    QStringList WalkForward();
    QString Shown() const;

    QList<ReportedError> TakeErrors();
    std::shared_ptr<RatioReportManager> m_reports;

private:
    QPointer<frmReviewResults> m_screen;
    std::shared_ptr<SampleStore> m_store;
    std::shared_ptr<EventChannel> m_errorChannel;
    ErrorCollector m_errors;
    qint32 m_lErrorCookie = 0;
};

// Today at the time, local.
QDateTime Today(const QTime &time);
