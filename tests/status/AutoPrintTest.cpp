#include "StatusFixture.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "components/Registry.h"
#include "components/WorklistData.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/LongPatientTemplate.h"
#include "platform/desktop/NumberedReports.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/desktop/SampleReports.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/run/AutoPrintQueue.h"
#include "support/AutoPrintAllDue.h"
#include "support/ErrorNumber.h"
#include "support/LockHolder.h"
#include "support/PdfFile.h"
#include "support/RunSamples.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

class AutoPrintFixture : public StatusFixture
{
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        Printer::setSystemPrinterAllowed(false);
        New<Registry>()->Save(Settings::PathToReportOutput, ReportsDir() + QLatin1Char('/'));
    }
    QString ReportsDir() const { return tempPath(QStringLiteral("reports")); }
    qint32 Printouts() const { return static_cast<qint32>(PdfsIn(ReportsDir()).size()); }
    // One printout was made and its text holds each of `shown`; the test is skipped where
    // pdftotext is missing, so call it last.
    void ExpectOnePrintoutShowing(std::initializer_list<const char *> shown) const
    {
        const QStringList files = PdfsIn(ReportsDir());
        ASSERT_EQ(files.size(), 1);
        const std::optional<QStringList> texts = PdfTexts(files);
        if (!texts)
            GTEST_SKIP() << "pdftotext is not installed";
        const QString &text = texts->first();
        for (const char *part : shown)
            EXPECT_TRUE(text.contains(QLatin1String(part))) << part << " in\n"
                                                            << text.toStdString();
    }
    // A patient on the cup, read by the instrument as entered: accession "A" and the cup, Miller,
    // Ann; TSH 2.35.
    qint32 StorePatient(qint16 cup)
    {
        const QString accession = QStringLiteral("A%1").arg(cup);
        FinishedSample sample =
            RunSamples::Sample(WorklistKind::Patient, RunSamples::AddPatient(cup, accession),
                               {RunSamples::Result(database(), QStringLiteral("TSH"), 2.35)});
        sample.Cup = cup;
        sample.Accession = accession;
        sample.LastName = QStringLiteral("Miller");
        sample.FirstName = QStringLiteral("Ann");
        return New<SampleStore>()->StoreFinishedSample(sample).SampleKey;
    }
    // The results were stored `minutes` ago.
    void Age(qint32 minutes) { AgeSeconds(60 * qint64(minutes)); }
    // The results of the sample, of every sample when 0, were stored `seconds` ago.
    void AgeSeconds(qint64 seconds, qint32 sampleKey = 0)
    {
        SqlQuery(database(), QStringLiteral("UPDATE Results SET Res_TimeCreated = :time"
                                            " WHERE :sample = 0 OR Res_SamplesID = :sample"))
            .bind(QStringLiteral(":time"),
                  QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs))
            .bind(QStringLiteral(":sample"), sampleKey)
            .exec();
    }
    // Lets the event loop turn, as the application's turns between its other work, until
    // `printouts` are made or a minute has passed; false as soon as `holds` fails after a turn.
    bool TurnUntilPrinted(
        qint32 printouts, const std::function<bool()> &holds = [] { return true; })
    {
        const QDeadlineTimer bound(60000);
        while (Printouts() < printouts && !bound.hasExpired()) {
            QCoreApplication::processEvents();
            if (!holds())
                return false;
            QThread::msleep(1);
        }
        return true;
    }
    void SetConfig(const QString &sColumn, qint32 value)
    {
        // The column names are the test's own constants.
        SqlQuery(database(), QStringLiteral("UPDATE Config SET %1 = :value").arg(sColumn))
            .bind(QStringLiteral(":value"), value)
            .exec();
    }
    qint32 Printed(qint32 sampleKey) const
    {
        SqlQuery query(database(), QStringLiteral("SELECT Samples_AutoPrinted FROM Samples"
                                                  " WHERE Samples_ID = :id"));
        query.bind(QStringLiteral(":id"), sampleKey).exec();
        return query.next() ? query.value<qint32>(0) : -1;
    }
    // Whether the samples, listed in the order they were stored, were printed in that order.
    bool PrintedInOrder(const QList<qint32> &samples) const
    {
        for (qsizetype index = 1; index < samples.size(); ++index) {
            if (Printed(samples[index]) == 1 && Printed(samples[index - 1]) == 0)
                return false;
        }
        return true;
    }
};

TEST_F(AutoPrintFixture, SeededRecordPrintsPatientsAndControlsEveryFiveMinutes)
{
    const AutoPrintSettings settings = AutoPrintQueue(database()).settings();
    EXPECT_TRUE(settings.patients);
    EXPECT_TRUE(settings.controls);
    EXPECT_FALSE(settings.adjustors);
    EXPECT_FALSE(settings.verifiers);
    EXPECT_FALSE(settings.qc);
    EXPECT_EQ(settings.intervalMinutes, 5);
}

TEST_F(AutoPrintFixture, FinishedSamplesPrintOnceWhenTheOldestHasWaitedTheInterval)
{
    const qint32 first = StorePatient(1);
    const qint32 second = StorePatient(2);
    ReportManagerClass reports;
    Age(4);
    reports.AutoPrint();
    EXPECT_EQ(Printouts(), 0) << "not due yet";
    EXPECT_EQ(Printed(first), 0);

    Age(5);
    AutoPrintAllDue(reports, ReportsDir());
    EXPECT_EQ(Printouts(), 2);
    EXPECT_EQ(Printed(first), 1);
    EXPECT_EQ(Printed(second), 1);

    reopenDatabase();
    ReportManagerClass().AutoPrint();
    EXPECT_EQ(Printouts(), 2) << "each sample once, also after a restart";
}

// The printing runs on the home screen's timer: while another program holds the database it
// neither waits for the lock nor prints what it could not mark printed (which would come out
// again each minute); once the lock is let go, each sample comes out once.
TEST_F(AutoPrintFixture, NothingPrintsWhileAnotherProgramHoldsTheDatabase)
{
    const qint32 sample = StorePatient(4);
    Age(10);
    std::optional<LockHolder> another(std::in_place, databasePath());
    ReportManagerClass().AutoPrint();
    EXPECT_EQ(Printouts(), 0);

    another.reset();
    ReportManagerClass().AutoPrint();
    EXPECT_EQ(Printouts(), 1);
    EXPECT_EQ(Printed(sample), 1);
}

TEST_F(AutoPrintFixture, KindsNotChosenWaitUnprinted)
{
    const qint32 sample = StorePatient(3);
    SetConfig(QStringLiteral("Config_AutoPrintPatients"), 0);
    Age(60);
    ReportManagerClass().AutoPrint();
    EXPECT_EQ(Printouts(), 0);
    EXPECT_EQ(Printed(sample), 0);

    SetConfig(QStringLiteral("Config_AutoPrintPatients"), 1);
    SetConfig(QStringLiteral("Config_MaxPrintInterval"), 90);
    ReportManagerClass().AutoPrint();
    EXPECT_EQ(Printouts(), 0) << "the longer interval has not passed";
    SetConfig(QStringLiteral("Config_MaxPrintInterval"), 30);
    ReportManagerClass().AutoPrint();
    EXPECT_EQ(Printouts(), 1);
}

// One call is enough: the printing goes on in slices from the event loop, not a batch a minute,
// until everything due is printed, each sample once and in the order stored. Between two slices
// the thread is the application's: what came meanwhile (a key, a stop) is heard before the end.
TEST_F(AutoPrintFixture, EverythingDuePrintsInSlicesAfterOneCallEachSampleOnceInOrder)
{
    constexpr qint16 Due = 25;
    QList<qint32> samples;
    for (qint16 cup = 1; cup <= Due; ++cup)
        samples.append(StorePatient(cup));
    Age(10);
    ReportManagerClass reports;

    reports.AutoPrint();
    qint32 printedWhenHeard = -1;
    QTimer::singleShot(0, [&] { printedWhenHeard = Printouts(); });
    EXPECT_TRUE(TurnUntilPrinted(Due, [&] { return PrintedInOrder(samples); }));

    EXPECT_GE(printedWhenHeard, 0);
    EXPECT_LT(printedWhenHeard, Due) << "heard only once everything was printed";

    EXPECT_EQ(Printouts(), Due);
    reports.AutoPrint();
    EXPECT_EQ(Printouts(), Due) << "each sample once";
}

// A backlog (samples that waited past twice the interval, as when a kind is chosen over samples
// that waited unprinted) can no longer print in time; however long it is, it never holds back
// the samples of a run, which print first, at every turn, each group in the order stored.
TEST_F(AutoPrintFixture, ABacklogNeverHoldsBackTheSamplesOfARun)
{
    QList<qint32> backlog;
    for (qint16 cup = 1; cup <= 12; ++cup)
        backlog.append(StorePatient(cup));
    Age(24 * 60);
    QList<qint32> run;
    for (qint16 cup = 13; cup <= 16; ++cup) {
        run.append(StorePatient(cup));
        // Due: the first stored six minutes ago, the others ten seconds apart.
        AgeSeconds(6 * 60 - 10 * (run.size() - 1), run.last());
    }
    ReportManagerClass reports;

    reports.AutoPrint();
    EXPECT_TRUE(TurnUntilPrinted(16, [&] {
        const auto waits = [&](qint32 key) {
            return Printed(key) == 0;
        };
        return (std::all_of(backlog.begin(), backlog.end(), waits) ||
                std::none_of(run.begin(), run.end(), waits)) &&
               PrintedInOrder(run) && PrintedInOrder(backlog);
    })) << "a sample of the backlog before one of the run, or either out of order";

    EXPECT_EQ(Printouts(), 16);
}

// The home screen's minute starts again at each turn of the carousel, so during a run nobody may
// call: the printing looks again by itself when the oldest waiting sample falls due.
TEST_F(AutoPrintFixture, WaitingSamplesPrintWhenDueWithoutAnotherCall)
{
    StorePatient(1);
    StorePatient(2);
    AgeSeconds(5 * 60 - 8);
    ReportManagerClass reports;
    reports.AutoPrint();

    TurnUntilPrinted(2);

    EXPECT_EQ(Printouts(), 2);
}

// A slice that fails on its own has nobody to tell: the next call raises its error once it has
// printed its own slice, and the sample that failed and those after it print in the next slices.
TEST_F(AutoPrintFixture, AFailureOfASliceOnItsOwnIsRaisedByTheNextCall)
{
    constexpr qint16 Due = 30;
    for (qint16 cup = 1; cup <= Due; ++cup)
        StorePatient(cup);
    Age(10);
    ReportManagerClass reports;
    reports.AutoPrint();
    ASSERT_LT(Printouts(), Due) << "a call prints a slice";

    // A folder that cannot be made: its parent is a file.
    const QString file = tempPath(QStringLiteral("not-a-folder"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    New<Registry>()->Save(Settings::PathToReportOutput, file + QStringLiteral("/reports/"));
    const qint32 beforeFailure = Printouts();
    QCoreApplication::processEvents();
    EXPECT_EQ(Printouts(), beforeFailure);

    New<Registry>()->Save(Settings::PathToReportOutput, ReportsDir() + QLatin1Char('/'));
    EXPECT_EQ(ErrorNumberOf([&] { reports.AutoPrint(); }), Printer::ErrorNumber);
    EXPECT_GT(Printouts(), beforeFailure);
    TurnUntilPrinted(Due);
    EXPECT_EQ(Printouts(), Due);
    reports.AutoPrint();
    EXPECT_EQ(Printouts(), Due) << "each sample once";
}

// A sample whose report cannot be made of what the store holds of it (here its patient's row is
// gone) would fail alike at every look: it is told once, naming it, and marked so that it is not
// tried again, and it holds back none of the samples stored after it, which print once each, in
// the order stored.
TEST_F(AutoPrintFixture, ASampleWhoseReportCannotBeMadeIsToldOnceAndHoldsBackNone)
{
    QList<qint32> printable;
    for (qint16 cup = 1; cup <= 5; ++cup)
        printable.append(StorePatient(cup));
    const qint32 broken = printable.takeAt(2);
    SqlQuery(database(), QStringLiteral("DELETE FROM PatientSamples WHERE PS_SamplesID = :id"))
        .bind(QStringLiteral(":id"), broken)
        .exec();
    Age(10);
    ReportManagerClass reports;
    QStringList told;
    const auto call = [&] {
        try {
            reports.AutoPrint();
        } catch (const ComError &error) {
            told.append(error.source());
        }
    };

    call();
    EXPECT_TRUE(TurnUntilPrinted(printable.size(), [&] { return PrintedInOrder(printable); }));
    for (int more = 0; more < 3; ++more)
        call();

    EXPECT_EQ(Printouts(), printable.size());
    for (const qint32 sample : std::as_const(printable))
        EXPECT_EQ(Printed(sample), 1) << sample;
    EXPECT_EQ(Printed(broken), 1) << "left to be tried again";
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("sample %1 not printed").arg(broken)))
        << told.first().toStdString();
}

// The long format prints a patient by the laboratory's template, which names the sample's
// members its own way: every one of them must reach the page.
TEST_F(AutoPrintFixture, TheLongFormatPrintsEachPatientByTheTemplateWithItsValues)
{
    New<Registry>()->Save(Settings::PathToReports,
                          QStringLiteral(TESSARYN_RESOURCE_DIR "/reports/"));
    SetConfig(QStringLiteral("Config_ReportFormat"), 1);
    StorePatient(7);
    Age(5);
    ReportManagerClass().AutoPrint();
    ExpectOnePrintoutShowing(
        {"Patient Report - Miller, Ann", "Accession: A7", "Cup: 7", "TSH", "2.35"});
}

// The template editor's preview names a member it does not know: the printed members must be
// the ones it knows.
TEST_F(AutoPrintFixture, ThePrintedMembersAreThoseTheTemplatePreviewKnows)
{
    const std::optional<QVariantList> rows =
        SampleReports::MemberRows(NumberedReports::LongPatientReport, StorePatient(8));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    QStringList printed = rows->first().toMap().keys();
    QStringList known = LongPatientTemplate::ExampleRows(DisplayText()).first().toMap().keys();
    printed.sort();
    known.sort();
    EXPECT_EQ(printed, known);
}

// A control prints the QC run its result made, not a run named by the sample's own key: a patient
// stored first makes the two keys differ.
TEST_F(AutoPrintFixture, AControlPrintsTheQCRunItMade)
{
    StorePatient(1);
    const qint32 thyroid = RunSamples::ControlsId(database(), QStringLiteral("THYROID"));
    FinishedSample control =
        RunSamples::Sample(WorklistKind::Control, RunSamples::AddControl(2, thyroid, 2),
                           {RunSamples::Result(database(), QStringLiteral("TSH"), 4.9)});
    control.ControlsID = thyroid;
    control.ControlLevel = 2;
    const qint32 sampleKey = New<SampleStore>()->StoreFinishedSample(control).SampleKey;
    SqlQuery run(database(), QStringLiteral("SELECT QCRun_ID FROM QCRuns"));
    run.exec();
    ASSERT_TRUE(run.next());
    ASSERT_NE(run.value<qint32>(0), sampleKey);
    run.finish();
    SetConfig(QStringLiteral("Config_AutoPrintPatients"), 0);
    SetConfig(QStringLiteral("Config_AutoPrintControls"), 0);
    SetConfig(QStringLiteral("Config_AutoPrintQC"), 1);
    Age(5);

    ReportManagerClass().AutoPrint();

    EXPECT_EQ(Printed(sampleKey), 1);
    ExpectOnePrintoutShowing({"QC Run", "THYROID", "TSH", "4.90"});
}

TEST(AutoPrintReports, EachKindByItsSettings)
{
    AutoPrintSettings all{true, true, true, true, true, 5};
    EXPECT_EQ(AutoPrintReports(WorklistKind::Patient, all), QList<qint32>{3});
    EXPECT_EQ(AutoPrintReports(WorklistKind::Control, all), (QList<qint32>{6, 14}));
    EXPECT_EQ(AutoPrintReports(WorklistKind::Adjustor, all), QList<qint32>{2});
    EXPECT_EQ(AutoPrintReports(WorklistKind::Verifier, all), QList<qint32>{8});
    AutoPrintSettings longFormat = all;
    longFormat.longFormat = true;
    EXPECT_EQ(AutoPrintReports(WorklistKind::Patient, longFormat), QList<qint32>{4});
    EXPECT_EQ(AutoPrintReports(WorklistKind::Control, longFormat), (QList<qint32>{6, 14}));
    AutoPrintSettings qcOnly;
    qcOnly.qc = true;
    EXPECT_EQ(AutoPrintReports(WorklistKind::Control, qcOnly), QList<qint32>{14});
    EXPECT_TRUE(AutoPrintReports(WorklistKind::Patient, qcOnly).isEmpty());
}

} // namespace
