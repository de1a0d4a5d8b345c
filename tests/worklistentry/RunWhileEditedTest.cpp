// The simulated instrument runs the worklist while the operator edits it: each entry runs as the
// worklist holds it when its cup is loaded, and the stored sample carries what the operator
// entered as the worklist holds it when the sample is stored.
#include "WorklistDisplayFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/instrument/WorklistRun.h"
#include "session/SessionObjects.h"
#include "support/RunSamples.h"
#include "support/ShippedReagents.h"
#include "worklist/EntryMessageTable.h"

#include <QFile>

using namespace ControlsTest;

namespace {

constexpr qint32 LinkChannelNumber = 0;
constexpr qint32 ResultDataChannelNumber = 7;
// The instrument's cycle at the real-time speed.
constexpr qint32 CycleSeconds = 2;
constexpr int MostCycles = 5000;

// The worklist display and entry screen beside the simulated instrument on the shipped carousel,
// its cycles run one by one on a clock two seconds apart, as SIMULATOR_SPEED RealTime runs them;
// its lines go over the link channel to the system object and into the real store, as in a
// session in simulation.
class RunWhileEditedTest : public WorklistDisplayFixture
{
protected:
    void SetUp() override
    {
        WorklistDisplayFixture::SetUp();
        SetAutoIncrement(false);
        RegisterInstrumentComponents();
        m_link = New<EventChannelFactory>()->GetChannel(LinkChannelNumber, true, 60);
        m_system = New<InstrumentSystem>();
        m_system->SetErrorChannel(g_objErrorChannel);
        m_system->SetLinkChannel(m_link);
        // What the store took is announced, as in a session, to the screens loaded after.
        g_objResultDataChannel =
            New<EventChannelFactory>()->GetChannel(ResultDataChannelNumber, true, 60);
        m_system->SetResultDataChannel(g_objResultDataChannel);
        for (const QByteArray &line : ShippedReagentLines().split('\n')) {
            if (!line.isEmpty())
                m_reagents.Sent(QString::fromUtf8(line.mid(line.indexOf(' ') + 1)));
        }
        m_run = std::make_unique<WorklistRun>(New<RunPlan>(), m_reagents);
    }

    void TearDown() override
    {
        m_run.reset();
        m_system->Stop();
        m_system.reset();
        m_link.reset();
        g_objResultDataChannel.reset();
        WorklistDisplayFixture::TearDown();
    }

    // One cycle of the instrument, its lines handled as the link hands them on.
    void Cycle()
    {
        const QStringList lines = m_run->Cycle(m_now);
        m_now = m_now.addSecs(CycleSeconds);
        for (const QString &line : lines)
            m_link->Publish(LinkEvent::InstrumentStatus, line);
        DrainEvents();
        m_lines += lines;
    }

    bool CycleUntil(const std::function<bool()> &done)
    {
        for (int cycle = 0; cycle < MostCycles && !done(); ++cycle)
            Cycle();
        return done();
    }

    void RunToEnd()
    {
        Cycle();
        ASSERT_TRUE(CycleUntil([this] { return m_run->Idle(); }));
    }

    bool Started(qint16 nCup) const
    {
        return rows(QStringLiteral("SELECT Worklist_SampleStatus FROM Worklist"
                                   " WHERE Worklist_SampleCupNum = %1")
                        .arg(nCup)) != QStringLiteral("0");
    }

    // The display's first row of the cup, from 1; 0 when no row shows it.
    qint32 RowOfCup(qint16 nCup) const
    {
        const QStringList rows = Rows();
        for (qsizetype index = 0; index < rows.size(); ++index) {
            if (rows.at(index).section(QLatin1Char('|'), 0, 0).toInt() == nCup)
                return static_cast<qint32>(index + 1);
        }
        ADD_FAILURE() << "no row of cup " << nCup << ": " << rows.join('\n').toStdString();
        return 0;
    }

    // Each stored patient sample: cup, accession, last name.
    QString StoredSamples() const
    {
        return rows(QStringLiteral("SELECT Samples_CupNum, PS_AccNum, PS_LastName FROM Samples"
                                   " JOIN PatientSamples ON PS_SamplesID = Samples_ID"
                                   " ORDER BY Samples_CupNum"));
    }

    QStringList LinesWith(const QString &sText) const { return m_lines.filter(sText); }

    // On the worklist display, Edit on the patient of the cup; on the entry screen, a new cup
    // and last name saved.
    void MoveAndRename(qint16 nCup, qint16 nNewCup, const QString &sLast)
    {
        frmWorklistDisplay &display = OpenDisplay();
        ClickRow(RowOfCup(nCup));
        ClickOn(display.SScmdEdit);
        DrainEvents();
        frmWorklistEntry &entry = Screen();
        ASSERT_TRUE(entry.Visible());
        ClearBox(entry.txtPatientCupNum);
        TypeInto(entry.txtPatientCupNum, QString::number(nNewCup));
        ClearBox(entry.txtPatientLast);
        TypeInto(entry.txtPatientLast, sLast);
        Press(entry.SScmdSave);
        EXPECT_EQ(OpenMessage(), nullptr);
    }

    // The instrument's line of sample 9001 of the entry, sampled from the cup, with a finished
    // result of each test.
    QString FinishedLine(qint32 lEntry, qint16 nCup, const QStringList &tests) const
    {
        QString line = QStringLiteral("FINISHED 9001 KIND=1 ENTRY=%1 CUP=%2"
                                      " READ=2026-12-14T10:15:00 ACC=P6 LAST=Patient6")
                           .arg(lEntry)
                           .arg(nCup);
        for (qsizetype index = 0; index < tests.size(); ++index)
            line += QStringLiteral(" T%1=%2 S%1=20 V%1=2.35 CPS%1=2845 KIT%1=%3"
                                   " AT%1=2026-12-14T10:14:00 DEC%1=2")
                        .arg(index + 1)
                        .arg(tests[index])
                        .arg(RunSamples::KitLotOf(database(), tests[index]));
        return line + QStringLiteral(" RESULTS=%1").arg(tests.size());
    }

    // On the worklist display, Delete on the row of the cup.
    void DeleteOnDisplay(qint16 nCup)
    {
        frmWorklistDisplay &display = OpenDisplay();
        ClickRow(RowOfCup(nCup));
        ClickOn(display.SScmdDelete);
        EXPECT_EQ(OpenMessage(), nullptr);
    }

    std::shared_ptr<EventChannel> m_link;
    std::shared_ptr<InstrumentSystem> m_system;
    ReagentUse m_reagents;
    std::unique_ptr<WorklistRun> m_run;
    QDateTime m_now = QDateTime::currentDateTime();
    QStringList m_lines;
};

// Six patients wait on cups 1 to 6. Once the first has started, the operator moves the one on
// cup 6 to cup 60 and corrects its name on the entry screen, and deletes the one on cup 5 from
// the worklist display: the instrument samples cup 60 under the corrected name, never runs the
// deleted entry, and nothing is refused.
TEST_F(RunWhileEditedTest, AnEntryChangedOrDeletedAfterTheRunBeganRunsAsTheWorklistHoldsIt)
{
    for (qint16 cup = 1; cup <= 6; ++cup)
        StorePatient(cup, QStringLiteral("P%1").arg(cup), QStringLiteral("Patient%1").arg(cup));
    ASSERT_TRUE(CycleUntil([this] { return Started(1); }));
    ASSERT_EQ(LinesWith(QStringLiteral("SAMPLE ")).size(), 1) << "the others wait to be loaded";

    ASSERT_NO_FATAL_FAILURE(MoveAndRename(6, 60, QStringLiteral("Okafor")));
    ASSERT_NO_FATAL_FAILURE(DeleteOnDisplay(5));
    EXPECT_FALSE(Rows().join('\n').contains(QStringLiteral("P5"))) << "deleted";

    RunToEnd();

    EXPECT_EQ(StoredSamples(), QStringLiteral("1|P1|Patient1;2|P2|Patient2;3|P3|Patient3;"
                                              "4|P4|Patient4;60|P6|Okafor"));
    EXPECT_EQ(LinesWith(QStringLiteral("ACC=P6")).size(), 2) << "its SAMPLE and FINISHED";
    EXPECT_EQ(LinesWith(QStringLiteral("CUP=60 STATUS=10 ACC=P6 LAST=Okafor")).size(), 1);
    EXPECT_TRUE(LinesWith(QStringLiteral("ACC=P5")).isEmpty()) << "the deleted entry ran";
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Worklist")), QStringLiteral("0"));
}

// A patient's last name corrected while its entry is in process is saved on the worklist; the
// stored sample carries it, and the session event log notes the name the instrument reported.
TEST_F(RunWhileEditedTest, ANameCorrectedInProcessIsTheOneStored)
{
    StorePatient(1, QStringLiteral("P1"), QStringLiteral("Smith"), QStringLiteral("Ann"));
    ASSERT_TRUE(CycleUntil([this] { return Started(1); }));

    frmWorklistDisplay &display = OpenDisplay();
    ClickRow(RowOfCup(1));
    ClickOn(display.SScmdEdit);
    DrainEvents();
    frmWorklistEntry &entry = Screen();
    ASSERT_EQ(entry.txtPatientAccession.Text(), QStringLiteral("P1"));
    ClearBox(entry.txtPatientLast);
    TypeInto(entry.txtPatientLast, QStringLiteral("Smyth"));
    Press(entry.SScmdSave);
    EXPECT_EQ(OpenMessage(), nullptr);

    RunToEnd();

    EXPECT_EQ(StoredSamples(), QStringLiteral("1|P1|Smyth"));
    EXPECT_EQ(LinesWith(QStringLiteral("LAST=Smith")).size(), 2)
        << "the instrument reported the name it was given at the cup's loading";
    SampleSummaryRecord sample;
    m_system->GetSampleSummary(WorklistRun::FirstSampleID, sample);
    EXPECT_EQ(sample.LastName, QStringLiteral("Smyth"));
    const QList<ReportedError> reported = TakeErrors();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].number, InstrumentSystemError::SampleDiffersFromEntry);
    EXPECT_TRUE(reported[0].addition.contains(
        QStringLiteral("the instrument's last name \"Smith\", the worklist's \"Smyth\"")))
        << reported[0].addition.toStdString();
}

} // namespace

namespace {

// The delete question is asked of a patient not yet started; the instrument starts it while the
// question is up. The question stays, the same box with its five seconds, however many lines
// the instrument sends meanwhile, and its Yes then refuses what can no longer be done.
TEST_F(RunWhileEditedTest, TheDeleteQuestionStaysWhileTheInstrumentStartsTheEntry)
{
    StorePatient(1, QStringLiteral("P1"), QStringLiteral("Smith"));
    frmWorklistEntry &entry = OpenScreen();
    Press(entry.SScmdNext);
    ASSERT_EQ(entry.txtPatientAccession.Text(), QStringLiteral("P1"));
    Press(entry.SScmdDelete);
    frmMessage *question = OpenMessage();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(OpenMessageText(), Text(76));

    ASSERT_TRUE(CycleUntil([this] { return Started(1); }));
    for (int cycle = 0; cycle < 5; ++cycle)
        Cycle();
    EXPECT_EQ(OpenMessage(), question);
    EXPECT_TRUE(question->tmrMessage.Enabled());
    EXPECT_EQ(question->tmrMessage.Interval(), EntryMessageTimeOut);

    Answer(MsgAnswer::Yes);
    EXPECT_EQ(OpenMessageText(), Text(546));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Worklist")), QStringLiteral("1"));
}

// The worklist display shows what the instrument does with its entries as it does it: an entry
// it starts shows its tests in process, an entry it finishes leaves the list, each without
// Update, and the row the operator chose stays chosen meanwhile.
TEST_F(RunWhileEditedTest, TheDisplayShowsTheEntriesAsTheInstrumentRunsThem)
{
    StorePatient(1, QStringLiteral("P1"), QStringLiteral("Smith"));
    StorePatient(2, QStringLiteral("P2"), QStringLiteral("Jones"));
    frmWorklistDisplay &display = OpenDisplay();
    const auto statusesOfCup = [this](qint16 nCup) {
        QStringList statuses;
        for (const QString &row : Rows())
            if (row.section(QLatin1Char('|'), 0, 0).toInt() == nCup)
                statuses.append(row.section(QLatin1Char('|'), 7, 7));
        return statuses;
    };
    ASSERT_EQ(statusesOfCup(1), QStringList{Text(399)});
    ClickRow(RowOfCup(2));

    ASSERT_TRUE(CycleUntil([this] { return Started(1); }));
    const QStringList started = statusesOfCup(1);
    EXPECT_FALSE(started.isEmpty());
    EXPECT_FALSE(started.contains(Text(399))) << started.join(',').toStdString();
    EXPECT_TRUE(started.contains(Text(256))) << started.join(',').toStdString();
    ASSERT_NE(display.mlstDisplay.SelectedItem(), nullptr);
    EXPECT_EQ(display.mlstDisplay.SelectedItem()->Text(), QStringLiteral("002"));

    ASSERT_TRUE(CycleUntil([this] {
        return rows(QStringLiteral(
                   "SELECT COUNT(*) FROM Worklist WHERE Worklist_SampleCupNum = 1")) ==
               QStringLiteral("0");
    }));
    EXPECT_TRUE(statusesOfCup(1).isEmpty()) << "the finished entry left the list";
    EXPECT_EQ(display.mlstDisplay.SelectedItem()->Text(), QStringLiteral("002"));
}

// A file imported stores its patients without a cup. The simulated instrument does not load an
// entry without a cup: the two wait, not started, until Auto Number gives them cups 50 and 51;
// then each runs from its cup and is stored once under its entry, on that cup.
TEST_F(RunWhileEditedTest, ImportedEntriesWithoutACupWaitForOneAndRunOnTheCupsNumbered)
{
    QFile file(m_folder.filePath(QStringLiteral("day.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("'WARNING! Do not edit this file manually!\r\n\r\n"
               "1,0,1,IMP1,Smith,Ann,,0,00:00:00,,\r\n"
               "1,0,1,IMP2,Jones,Bob,,0,00:00:00,,\r\n");
    file.close();
    frmWorklistDisplay &display = OpenDisplay();
    ClickOn(display.SScmdImport);
    display.DirList.setPath(m_folder.path());
    DrainEvents();
    display.txtFileName.setText(QStringLiteral("day"));
    ClickOn(display.SScmdOpenSave);
    ASSERT_EQ(Rows().size(), 2) << Rows().join('\n').toStdString();

    for (int cycle = 0; cycle < 10; ++cycle)
        Cycle();
    EXPECT_TRUE(LinesWith(QStringLiteral("SAMPLE ")).isEmpty()) << "loaded without a cup";
    for (const QString &row : Rows()) {
        EXPECT_TRUE(row.startsWith(QLatin1String("|P|IMP"))) << row.toStdString();
        EXPECT_TRUE(row.endsWith(Text(399))) << row.toStdString();
    }

    ClickRow(1);
    ClickOn(display.SScmdAutoNumber);
    TypeText(display.txtCupNumber, QStringLiteral("50"));
    ClickOn(display.SScmdOK);
    TakeErrors();
    RunToEnd();

    EXPECT_EQ(StoredSamples(), QStringLiteral("50|IMP1|Smith;51|IMP2|Jones"));
    EXPECT_EQ(LinesWith(QStringLiteral("FINISHED ")).size(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Worklist")), QStringLiteral("0"));
    for (const ReportedError &error : TakeErrors())
        EXPECT_NE(error.number, InstrumentSystemError::SampleNotFiled)
            << error.addition.toStdString();
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("/unfiled-results.txt")));
}

// The instrument on its serial line runs the worklist it was given: the operator deletes an entry
// meanwhile on the screens, and the instrument finishes the sample of the cup it had. The store
// files it under no entry; the report names the sample and the entry as the operator knows them,
// and the instrument's line is kept whole.
TEST_F(RunWhileEditedTest, AFinishedSampleOfAnEntryDeletedMeanwhileIsReportedAndKept)
{
    const qint32 entry = StorePatient(6, QStringLiteral("P6"), QStringLiteral("Patient6"));
    ASSERT_NO_FATAL_FAILURE(DeleteOnDisplay(6));
    const QString finished = FinishedLine(entry, 6, {QStringLiteral("TSH")});
    TakeErrors();

    m_link->Publish(LinkEvent::InstrumentStatus, finished);
    DrainEvents();

    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Samples")), QStringLiteral("0"));
    const QList<ReportedError> reported = TakeErrors();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].number, InstrumentSystemError::SampleNotFiled);
    EXPECT_TRUE(reported[0].addition.startsWith(
        QLatin1String("Sample 9001 of patient cup 6 P6 was not stored under its entry, which has "
                      "left the worklist.")))
        << reported[0].addition.toStdString();
    QFile kept(dataDir() + QStringLiteral("/unfiled-results.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        kept.readAll().endsWith((QLatin1Char('\t') + finished + QLatin1Char('\n')).toUtf8()));
}

struct RenumberedCase
{
    const char *name;
    qint16 cup;      // the entry's cup when the instrument loaded it
    bool autoNumber; // numbered by Auto Number while in process, or moved on the entry screen
    const char *stored;
    const char *cupNote;
};

void PrintTo(const RenumberedCase &c, std::ostream *out)
{
    *out << c.name;
}

class RenumberedWhileRunTest : public RunWhileEditedTest,
                               public ::testing::WithParamInterface<RenumberedCase>
{};

// The instrument on its serial line has loaded an entry's cup; the operator gives the entry
// another cup meanwhile: Auto Number on an entry in process without a cup, whose every test row
// takes the one number, or a move on the entry screen. The finished sample is still that entry's:
// it is stored once under it, on the cup it has now, and the session event log notes the cup the
// instrument had; nothing is left unfiled.
TEST_P(RenumberedWhileRunTest, AFinishedSampleIsStoredOnceUnderItsEntryOnItsNewCup)
{
    const RenumberedCase &c = GetParam();
    const qint32 entry = StorePatient(c.cup, QStringLiteral("P6"), QStringLiteral("Patient6"));
    const QStringList tests = {QStringLiteral("TSH"), QStringLiteral("FT4")};
    if (c.autoNumber) {
        for (const QString &test : tests)
            m_link->Publish(LinkEvent::InstrumentStatus,
                            QStringLiteral("TESTSTATUS %1 TEST=%2 KIT=%3 STATUS=2")
                                .arg(entry)
                                .arg(test)
                                .arg(RunSamples::KitLotOf(database(), test)));
        DrainEvents();
        frmWorklistDisplay &display = OpenDisplay();
        ASSERT_EQ(Rows().size(), 2) << "a row per test in process";
        ClickRow(1);
        ClickOn(display.SScmdAutoNumber);
        TypeText(display.txtCupNumber, QStringLiteral("52"));
        ClickOn(display.SScmdOK);
        for (const QString &row : Rows())
            EXPECT_TRUE(row.startsWith(QLatin1String("052|P|P6|"))) << row.toStdString();
    } else {
        ASSERT_NO_FATAL_FAILURE(MoveAndRename(c.cup, 60, QStringLiteral("Okafor")));
    }
    TakeErrors();

    m_link->Publish(LinkEvent::InstrumentStatus, FinishedLine(entry, c.cup, tests));
    DrainEvents();

    EXPECT_EQ(StoredSamples(), QLatin1String(c.stored));
    EXPECT_EQ(rows(QStringLiteral("SELECT Samples_WorklistID FROM Samples")),
              QString::number(entry));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Worklist")), QStringLiteral("0"));
    const QList<ReportedError> reported = TakeErrors();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].number, InstrumentSystemError::SampleDiffersFromEntry);
    EXPECT_TRUE(reported[0].addition.contains(QLatin1String(c.cupNote)))
        << reported[0].addition.toStdString();
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("/unfiled-results.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RenumberedWhileRunTest,
    ::testing::Values(RenumberedCase{"NumberedByAutoNumber", 0, true, "52|P6|Patient6",
                                     "the instrument's cup \"0\", the worklist's \"52\""},
                      RenumberedCase{"MovedOnTheEntryScreen", 6, false, "60|P6|Okafor",
                                     "the instrument's cup \"6\", the worklist's \"60\""}),
    [](const ::testing::TestParamInfo<RenumberedCase> &info) { return info.param.name; });

} // namespace
