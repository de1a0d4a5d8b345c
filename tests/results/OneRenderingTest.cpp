// One value, one rendering: the same stored results read alike on every screen, printout and
// record that shows them. The samples come from the instrument's line through the system object,
// as in a session, so that the home screen's recent results are its own; every other place reads
// the store.
#include "ReviewScreenFixture.h"
#include "support/MissingTool.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/InstrumentLink.h"
#include "components/LISOutbox.h"
#include "components/Registry.h"
#include "lis/frmLIS.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/DoEvents.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/instrument/RunMessage.h"
#include "platform/lis/LISMessages.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "status/frmHome.h"
#include "support/AutoPrintAllDue.h"
#include "support/MessageAnswerer.h"
#include "support/PdfFile.h"
#include "support/RecordingLISLink.h"
#include "worklist/frmWorklistDisplay.h"
#include "worklist/frmWorklistEntry.h"

#include <QFile>
#include <span>

using namespace ControlsTest;

namespace {

// A result as every place must give it: its value in the test's current unit at the result's
// decimals, its units and flags.
struct Reading
{
    const char *test;
    double stored;
    qint16 decimals;
    const char *value;
    const char *units;
    const char *flags;
};

// A new database shows FT4 in pmol/L, 12.87 to the ng/dL it is stored in; TSH above its range;
// FER at no decimals and PSA at four.
const Reading PatientResults[] = {
    {"FT4", 1.62, 2, "20.85", "pmol/L", ""},
    {"TSH", 5.5, 2, "5.50", "µIU/mL", "H"},
    {"FER", 123.5, 0, "124", "ng/mL", ""},
    {"PSA", 1.23455, 4, "1.2346", "ng/mL", ""},
};
// THYROID level 2's FT4 (limits 1.21 to 1.69 ng/dL).
const Reading ControlResults[] = {{"FT4", 1.47, 2, "18.92", "pmol/L", ""}};

const QString Accession = QStringLiteral("ACC-ONE");

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// "test value units [flags]" of each result, as compared across the places.
QStringList Expected(std::span<const Reading> results)
{
    QStringList lines;
    for (const Reading &result : results)
        lines << QStringList{Text(result.test), Text(result.value), Text(result.units),
                             Text(result.flags)}
                     .join(QLatin1Char(' '))
                     .trimmed();
    return lines;
}

class OneRenderingTest : public ReviewScreenFixture
{
protected:
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        ComponentRegistry::instance().registerFactory<LISLinkFactory>(
            [link = m_link] { return std::make_shared<FixedLISLinkFactory>(link); });
        RegisterInstrumentComponents(ReadStoredDisplayFormats);
        g_objFormatter = New<Formatter>();
        Printer::setSystemPrinterAllowed(false);
        New<Registry>()->Save(Settings::PathToReportOutput, PrintoutsDir() + QLatin1Char('/'));
        New<Registry>()->Save(Settings::PathToReports,
                              QStringLiteral(TESSARYN_RESOURCE_DIR "/reports/"));
        g_objReportManager = std::make_shared<ReportManagerClass>();
        const auto channels = New<EventChannelFactory>();
        m_linkChannel = channels->GetChannel(0, true, 60);
        m_resultChannel = channels->GetChannel(7, true, 60);
        m_lisChannel = channels->GetChannel(5, true, 60);
        g_objSystem = New<InstrumentSystem>();
        g_objSystem->SetErrorChannel(g_objErrorChannel);
        g_objSystem->SetLinkChannel(m_linkChannel);
        g_objSystem->SetResultDataChannel(m_resultChannel);
    }
    void TearDown() override
    {
        for (const auto &[event, cookie] : m_homeCookies)
            m_resultChannel->Unsubscribe(event, cookie);
        ReviewScreenFixture::TearDown();
        g_objSystem.reset();
        g_objFormatter.reset();
        m_linkChannel.reset();
        m_resultChannel.reset();
        m_lisChannel.reset();
    }

    void ExpectNoErrors()
    {
        for (const ReportedError &error : TakeErrors())
            ADD_FAILURE() << std::hex << error.number << " " << error.source.toStdString() << " "
                          << error.addition.toStdString();
    }
    QString PrintoutsDir() const { return tempPath(QStringLiteral("printouts")); }

    // The home screen as a session hands it the result channel, after the instrument's first
    // full report.
    frmHome &ReadyHome()
    {
        frmHome &home = DefaultInstance<frmHome>();
        for (const qint32 event : {ResultDataEvent::FullRefresh, ResultDataEvent::NewResult})
            m_homeCookies.append({event, m_resultChannel->Subscribe(event, home.ReturnMe())});
        m_resultChannel->Publish(ResultDataEvent::FullRefresh, QVariant());
        DrainEvents();
        return home;
    }

    // The sample as the instrument reports it on its line with the results, read today.
    void Report(FinishedSample sample, std::span<const Reading> results, qint16 cup)
    {
        QList<FinishedResult> finished;
        for (const Reading &shown : results) {
            FinishedResult result = Result(Text(shown.test), shown.stored);
            result.Decimals = shown.decimals;
            finished.append(result);
        }
        sample.Results = finished;
        sample.Cup = cup;
        sample.TimeRead = Today(QTime(9, 0));
        m_linkChannel->Publish(LinkEvent::InstrumentStatus, RunMessage::WriteFinished(sample));
        DrainEvents();
    }

    // The text of each PDF `print` makes, the newest first; none when pdftotext is missing.
    // What the automatic printing has due, printed.
    void PrintAllDue()
    {
        ReportManagerClass reports;
        AutoPrintAllDue(reports, PrintoutsDir());
    }
    std::optional<QStringList> Printed(const std::function<void()> &print)
    {
        const QStringList before = PdfsIn(PrintoutsDir());
        MessageAnswerer printoutPlace(MsgAnswer::OK);
        print();
        DrainEvents();
        return PdfTexts(PdfsIn(PrintoutsDir(), before));
    }

    std::shared_ptr<RecordingLISLink> m_link = std::make_shared<RecordingLISLink>();
    std::shared_ptr<EventChannel> m_linkChannel;
    std::shared_ptr<EventChannel> m_resultChannel;
    std::shared_ptr<EventChannel> m_lisChannel;
    QList<std::pair<qint32, qint32>> m_homeCookies;
};

// Each expected result on one line of a printout: test, value and units with only blanks
// between them (the QC run report names the test above its value, and puts the level's targets
// between value and units), and its flags later on that line.
void ExpectPrinted(const QString &printout, std::span<const Reading> results, const char *what)
{
    SCOPED_TRACE(what);
    const bool qcRun = printout.startsWith(QStringLiteral("QC Run"));
    for (const Reading &result : results) {
        const QStringList cells =
            qcRun ? QStringList{Text(result.value)}
                  : QStringList{Text(result.test), Text(result.value), Text(result.units)};
        const QRegularExpression line(
            QStringLiteral("^ *") + OnOneLine(cells).pattern() +
                (qcRun
                     ? QStringLiteral(" [^\\n]* ") + QRegularExpression::escape(Text(result.units))
                     : QString()) +
                QStringLiteral("( |$)"),
            QRegularExpression::MultilineOption);
        EXPECT_TRUE(printout.contains(line)) << cells.join(' ').toStdString() << " in\n"
                                             << printout.toStdString();
        if (*result.flags) {
            const QRegularExpression flagged(line.pattern() + QStringLiteral("[^\\n]* ") +
                                                 QRegularExpression::escape(Text(result.flags)) +
                                                 QStringLiteral("( |$)"),
                                             QRegularExpression::MultilineOption);
            EXPECT_TRUE(printout.contains(flagged))
                << result.test << " flagged " << result.flags << " in\n"
                << printout.toStdString();
        }
    }
    // Not in the unit it is stored in.
    EXPECT_FALSE(printout.contains(OnOneLine({"FT4", "1.62"}))) << printout.toStdString();
}

TEST_F(OneRenderingTest, EveryPlaceGivesTheSameResultsAlike)
{
    RunSamples::PatientDetails patient;
    patient.accession = Accession;
    patient.lastName = QStringLiteral("Miller");
    patient.firstName = QStringLiteral("Ann");
    const qint32 patientEntry = RunSamples::AddPatient(1, patient);
    const qint32 thyroid = RunSamples::ControlsId(database(), QStringLiteral("THYROID"));
    const qint32 controlEntry = RunSamples::AddControl(2, thyroid, 2);
    frmHome &home = ReadyHome();
    Report(RunSamples::Sample(WorklistKind::Patient, patientEntry, {}), PatientResults, 1);
    FinishedSample control = RunSamples::Sample(WorklistKind::Control, controlEntry, {});
    control.ControlsID = thyroid;
    control.ControlLevel = 2;
    Report(control, ControlResults, 2);
    ExpectNoErrors();
    const QStringList patientLines = Expected(PatientResults);
    const QStringList controlLines = Expected(ControlResults);

    // The home screen's recent results: value and units, newest first.
    QStringList recent;
    ListItemCollection &homeRows = home.lsvResults.ListItems();
    for (qint32 row = homeRows.Count(); row >= 1; --row)
        recent << homeRows.Item(row).SubItems(3) + QLatin1Char(' ') +
                      homeRows.Item(row).SubItems(2);
    QStringList withoutFlags;
    for (const Reading &result : PatientResults)
        withoutFlags << QStringLiteral("%1 %2 %3")
                            .arg(Text(result.test), Text(result.value), Text(result.units));
    withoutFlags << QStringLiteral("FT4 18.92 pmol/L");
    EXPECT_EQ(recent, withoutFlags);

    // Results review: the value with its flags in one cell, the units beside it.
    OpenScreen();
    const auto reviewed = [this] {
        QStringList lines;
        for (const QString &row : ResultRows(3)) {
            const QStringList cells = row.split(QLatin1Char('|'));
            if (cells[0].isEmpty())
                continue; // a ratio's rows
            const QString value = cells[1].section(QLatin1Char('-'), 0, 0);
            const QString flags = cells[1].section(QLatin1Char('-'), 1);
            lines << QStringList{cells[0], value, cells[2], flags}.join(QLatin1Char(' ')).trimmed();
        }
        return lines;
    };
    ChoosePanel(frmReviewResults::PatientType);
    QStringList patientReviewed = reviewed();
    patientReviewed.sort();
    QStringList patientSorted = patientLines;
    patientSorted.sort();
    EXPECT_EQ(patientReviewed, patientSorted);
    ChoosePanel(frmReviewResults::ControlType);
    EXPECT_EQ(reviewed(), controlLines);

    // The LIS list: the value, its flags in their own column.
    frmLIS &lis = DefaultInstance<frmLIS>();
    lis.SetupSubscribers(m_resultChannel, m_lisChannel);
    lis.Load();
    lis.bRefreshList = true;
    ShowActive(lis);
    QStringList listed;
    ListItemCollection &lisRows = lis.ListViewLISRecords.ListItems();
    for (qint32 row = 1; row <= lisRows.Count(); ++row) {
        const ListItem &item = lisRows.Item(row);
        listed << QStringList{item.SubItems(frmLIS::TestColumn),
                              item.SubItems(frmLIS::ResultColumn),
                              item.SubItems(frmLIS::FlagsColumn)}
                      .join(QLatin1Char(' '))
                      .trimmed();
    }
    QStringList listedExpected;
    for (const Reading &result : PatientResults)
        listedExpected << QStringList{Text(result.test), Text(result.value), Text(result.flags)}
                              .join(QLatin1Char(' '))
                              .trimmed();
    listedExpected << QStringLiteral("FT4 18.92");
    listed.sort();
    listedExpected.sort();
    EXPECT_EQ(listed, listedExpected);

    // The LIS record: value, units and flags of each R record as they go to the host.
    QList<qint32> keys;
    SqlQuery results(database(), QStringLiteral("SELECT Res_ID FROM Results ORDER BY Res_ID"));
    results.exec();
    while (results.next())
        keys.append(results.value<qint32>(0));
    results.finish();
    const auto outbox = New<LISOutbox>();
    outbox->Enqueue(keys);
    QStringList sent;
    for (const LISMessages::Outgoing &message :
         LISMessages::Results(outbox->Queued(1), {}, QDateTime::currentDateTime())) {
        for (const QByteArray &record : message.records) {
            // The line carries Latin-1.
            const QStringList fields = QString::fromLatin1(record).split(QLatin1Char('|'));
            if (fields.value(0) == QLatin1String("R"))
                sent << QStringList{fields[2].section(QLatin1Char('^'), 3), fields[3], fields[4],
                                    fields[6]}
                            .join(QLatin1Char(' '))
                            .trimmed();
        }
    }
    EXPECT_EQ(sent, patientLines + controlLines);

    // The worklist display: a finished sample has left the worklist, so no row of it shows a
    // value of its own; the entry still waiting is listed.
    RunSamples::AddPatient(3, QStringLiteral("ACC-WAIT"));
    DefaultInstance<frmWorklistEntry>().Load();
    frmWorklistDisplay &display = DefaultInstance<frmWorklistDisplay>();
    display.setPause([](qint16) { DoEvents(); });
    display.Load();
    ShowActive(display);
    QStringList accessions;
    ListItemCollection &entries = display.mlstDisplay.ListItems();
    for (qint32 row = 1; row <= entries.Count(); ++row)
        accessions << entries.Item(row).SubItems(frmWorklistDisplay::AccessionColumn);
    EXPECT_EQ(accessions, QStringList{QStringLiteral("ACC-WAIT")});

    // Printed by hand from review, short, extended and long, and automatically, short and long;
    // the control's report and its QC run.
    ShowActive(Screen());
    ChoosePanel(frmReviewResults::PatientType);
    struct Format
    {
        const char *what;
        bool alternate;
        bool extended;
    };
    for (const Format &format :
         {Format{"report 3 by hand", false, false}, Format{"report 5 by hand", false, true},
          Format{"report 4 by hand", true, false}}) {
        Exec(QStringLiteral("UPDATE Config SET Config_AltPatientReport = %1,"
                            " Config_ExtendedView = %2")
                 .arg(format.alternate)
                 .arg(format.extended));
        const std::optional<QStringList> printed =
            Printed([this] { ClickOn(Screen().SScmdPrint); });
        if (!printed)
            SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
        ASSERT_EQ(printed->size(), 1) << format.what;
        ExpectPrinted(printed->first(), PatientResults, format.what);
    }
    Exec(QStringLiteral("UPDATE Config SET Config_AltPatientReport = 0, Config_ExtendedView = 0,"
                        " Config_AutoPrintQC = 1, Config_ReportFormat = 0"));
    Exec(QStringLiteral("UPDATE Results SET Res_TimeCreated = '2000-01-01T00:00:00.000Z'"));
    const std::optional<QStringList> automatic = Printed([this] { PrintAllDue(); });
    ASSERT_TRUE(automatic);
    ASSERT_EQ(automatic->size(), 3) << "the patient's report, the control's and its QC run";
    for (const QString &printout : *automatic) {
        if (printout.contains(Accession)) {
            // Named as the long report names the patient, not as a record number.
            EXPECT_TRUE(printout.contains(QStringLiteral("Miller, Ann"))) << printout.toStdString();
            EXPECT_FALSE(printout.contains(QStringLiteral("Record 1"))) << printout.toStdString();
            ExpectPrinted(printout, PatientResults, "report 3 printed automatically");
        } else {
            ExpectPrinted(printout, ControlResults, "report 6 and report 14");
        }
    }
    Exec(QStringLiteral("UPDATE Samples SET Samples_AutoPrinted = 0"));
    Exec(QStringLiteral("UPDATE Config SET Config_AutoPrintControls = 0, Config_AutoPrintQC = 0,"
                        " Config_ReportFormat = 1"));
    const std::optional<QStringList> template_ = Printed([this] { PrintAllDue(); });
    ASSERT_TRUE(template_);
    ASSERT_EQ(template_->size(), 1);
    ExpectPrinted(template_->first(), PatientResults, "report 4 printed automatically");
    ExpectNoErrors();
}

} // namespace
