/*
 * Drives the LIS screen as an operator would, through the fixture. Results and orders are stored,
 * the screen is opened, rows and buttons are clicked and message boxes answered. The effects are
 * then checked on the list rows, the store, the batches handed to the recording link and the
 * reported errors. Parameterised suites cover the display settings and the line states a send
 * notice explains. Later tests wrap the event channels to check the subscriptions the screen makes
 * and removes, and hold the database lock from another connection to see order matching wait.
 */
#include "LISScreenFixture.h"

#include "components/ErrorMonitor.h"
#include "components/InstrumentSystem.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"
#include "session/LISActivity.h"
#include "support/DialogDriver.h"
#include "support/ListRowsCompare.h"
#include "support/LockHolder.h"
#include "support/MessageAnswerer.h"
#include "support/MissingTool.h"
#include "support/PdfFile.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ControlsTest;

namespace {

QString Text(qint32 number)
{
    // Expected captions and notices are taken from the dialog text table by number, so the
    // assertions do not spell out wording.
    return DialogText(number);
}

QString Key(qint32 id)
{
    // Keys appear in the rows as plain decimal text in the last cell.
    return QString::number(id);
}

class LISScreenTest : public LISScreenFixture
{
protected:
    // Reads one query's result as text, for checks on what the store holds.
    QString Stored(const QString &statement) const { return rows(statement); }
    // Lists the file names in the report folder, sorted by name.
    QStringList Printouts() const { return QDir(reportsDir()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(LISScreenTest, AnEmptyListShowsItsPlaceholderWhichCannotBeTagged)
{
    frmLIS &screen = Open();
    // With nothing stored, the list holds one placeholder row that carries text 358 and key -999.
    // Tag all selects nothing, and Send reports a count of 0, hands the link nothing and leaves
    // Send enabled.
    ASSERT_EQ(Rows(), QStringList{QStringLiteral("||%1||||-999").arg(Text(358))});
    ClickRow(1);
    Press(screen.SScmdTagAll);
    EXPECT_TRUE(SelectedKeys().isEmpty());

    Press(screen.SScmdSend);
    EXPECT_EQ(ShownText(), Text(371) + QStringLiteral("0"));
    Answer(MsgAnswer::OK);
    EXPECT_TRUE(m_link->handed.isEmpty());
    EXPECT_TRUE(screen.SScmdSend.Enabled());
}

// Which of a patient and a control result the display settings list.
struct DisplayCase
{
    const char *name;
    bool patients;
    bool controls;
    bool adjustors;
    bool verifiers;
    // Whether the patient result should be listed.
    bool patientListed;
    // Whether the control result should be listed.
    bool controlListed;
};

void PrintTo(const DisplayCase &c, std::ostream *out)
{
    *out << c.name;
}

class LISDisplayTest : public LISScreenTest, public testing::WithParamInterface<DisplayCase>
{};

TEST_P(LISDisplayTest, ListsTheResultTypesTheSettingsTick)
{
    const DisplayCase &c = GetParam();
    const qint32 patient = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    const qint32 control = StoreControl();
    SetDisplay(c.patients, c.controls, c.adjustors, c.verifiers);
    Open();
    QStringList expected;
    if (c.patientListed)
        expected.append(QStringLiteral("000|A1|DOE|TSH|%1||%2").arg(Text(460), Key(patient)));
    if (c.controlListed)
        // The control's 2.0 lies below its level's limits: flagged as it goes to the LIS.
        expected.append(QStringLiteral("000||THYROID|TSH|%1|L|%2").arg(Text(460), Key(control)));
    EXPECT_EQ(Rows(), expected);
}

// nothingTicked lists both results, because no ticked type means no type condition, as in the
// data-layer selection cases.
INSTANTIATE_TEST_SUITE_P(
    Settings, LISDisplayTest,
    testing::Values(DisplayCase{"patientsAndControls", true, true, false, false, true, true},
                    DisplayCase{"patientsOnly", true, false, false, false, true, false},
                    DisplayCase{"controlsAndVerifiers", false, true, false, true, false, true},
                    DisplayCase{"nothingTicked", false, false, false, false, true, true}),
    [](const testing::TestParamInfo<DisplayCase> &info) { return std::string(info.param.name); });

TEST_F(LISScreenTest, RowsShowOrdersStatusesColoursAndWhichCanBeTagged)
{
    StoreOrder(QStringLiteral("H9"), QStringLiteral("FT4"));
    const qint32 unfinished = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 0, 19);
    const qint32 refused = StorePatient(QStringLiteral("A2"), QStringLiteral("ROE"), 3.0, 45);
    const qint32 sent = StorePatient(QStringLiteral("A3"), QStringLiteral("POE"), 4.0, 45);
    Execute(QStringLiteral("UPDATE Results SET Res_SentStatus = 1 WHERE Res_ID = %1").arg(sent));
    frmLIS &screen = Open();

    // The order has no cup and key -999. The unfinished status 19 result also keeps key -999, so
    // it cannot be tagged, while the status 45 result and the sent one carry their keys. The sent
    // one shows text 498.
    EXPECT_EQ(Rows(), (QStringList{
                          QStringLiteral("|H9|HOST, Ann|FT4|%1||-999").arg(Text(399)),
                          QStringLiteral("000|A1|DOE|TSH|%1||-999").arg(Text(275)),
                          QStringLiteral("000|A2|ROE|TSH|%1||%2").arg(Text(275), Key(refused)),
                          QStringLiteral("000|A3|POE|TSH|%1||%2").arg(Text(498), Key(sent)),
                      }))
        << unfinished;
    ListItemCollection &items = screen.ListViewLISRecords.ListItems();
    // The third row's result cell has its own colour, and the fourth row, which is sent, is grey
    // both whole and in its status cell.
    EXPECT_EQ(items.Item(3).SubItemForeColor(frmLIS::ResultColumn), OleColor(0xFF));
    // Grey is painted over red.
    EXPECT_EQ(items.Item(4).ForeColor(), OleColor(0x808080));
    EXPECT_EQ(items.Item(4).SubItemForeColor(frmLIS::StatusColumn), OleColor(0x808080));
}

// The orders and results handed to the list whole read and sort by every column as the rows
// added one at a time with the same cells: names apart only by case, cups shared, results
// refused, sent and tagged, an order answered later.
TEST_F(LISScreenTest, TheListReadsAndSortsAsRowsAddedOneByOne)
{
    StoreOrder(QStringLiteral("H9"), QStringLiteral("FT4"));
    StoreOrder(QStringLiteral("h1"), QStringLiteral("TSH"));
    // The rows collide on purpose: accession A2 appears twice, names differ only by case, cups 12
    // and 7 are each shared, one cup is 998 and one name is empty.
    const struct
    {
        const char *accession;
        const char *name;
        double value;
        qint32 status;
        qint32 cup;
    } patients[] = {{"A2", "Roe", 3.0, 20, 12}, {"a1", "doe", 4.5, 45, 7},
                    {"A3", "DOE", 0, 19, 12},   {"B1", "Zed", 11.25, 21, 998},
                    {"A2", "roe", 2.0, 20, 1},  {"C7", "", 6.0, 30, 7}};
    QList<qint32> keys;
    for (const auto &patient : patients) {
        keys << StorePatient(QLatin1String(patient.accession), QLatin1String(patient.name),
                             patient.value, patient.status);
        // The cup number belongs to the sample, found through the result's Res_SamplesID.
        Execute(QStringLiteral("UPDATE Samples SET Samples_CupNum = %1 WHERE Samples_ID ="
                               " (SELECT Res_SamplesID FROM Results WHERE Res_ID = %2)")
                    .arg(patient.cup)
                    .arg(keys.last()));
    }
    keys << StoreControl();
    // keys[3] is B1, marked sent, and keys[0] and keys[5] are A2 and C7, marked tagged.
    Execute(QStringLiteral("UPDATE Results SET Res_SentStatus = 1 WHERE Res_ID = %1").arg(keys[3]));
    Execute(QStringLiteral("UPDATE Results SET Res_Tagged = 1 WHERE Res_ID IN (%1, %2)")
                .arg(keys[0])
                .arg(keys[5]));
    frmLIS &screen = Open();
    ListView &list = screen.ListViewLISRecords;
    // The list holds 9 rows: 2 orders, 6 patient results and 1 control.
    ASSERT_EQ(list.ListItems().Count(), 9);
    auto *twin = new ListRowsCompare::TwinForm;
    ListRowsCompare::AddRowsOf(list, twin->lstTwin);
    twin->lstTwin.setMultiSelect(true);
    QList<ListItem *> tagged;
    // Only the twin rows whose originals are selected, the tagged ones, get selected, so both
    // lists start with the same selection.
    for (qint32 index = 1; index <= list.ListItems().Count(); ++index) {
        if (list.ListItems().Item(index).Selected())
            tagged << &twin->lstTwin.ListItems().Item(index);
    }
    EXPECT_EQ(tagged.size(), 2) << "the tagged results come selected";
    twin->lstTwin.SelectItems(tagged, true);
    ListRowsCompare::ExpectSameRows(twin->lstTwin, list);
    // Every listed column, with cup again at the end, must sort both lists into the same order.
    ListRowsCompare::ExpectSameSorts(
        twin->lstTwin, list,
        {frmLIS::CupColumn, frmLIS::AccessionColumn, frmLIS::NameColumn, frmLIS::TestColumn,
         frmLIS::OrderRecdColumn, frmLIS::StatusColumn, frmLIS::ResultColumn, frmLIS::FlagsColumn,
         frmLIS::DilutionColumn, frmLIS::KeyColumn, frmLIS::CupColumn});
    twin->Unload();
}

// Rows were found, so the list is not "empty": it shows nothing, not the placeholder.
TEST_F(LISScreenTest, AListOfResultsAllHiddenAsSentStaysEmpty)
{
    const qint32 sent = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    // Status 2 counts as sent, and with hiding on, the one result found shows nothing. Caption 509
    // marks that state.
    Execute(QStringLiteral("UPDATE Results SET Res_SentStatus = 2 WHERE Res_ID = %1").arg(sent));
    Execute(QStringLiteral("UPDATE Config SET Config_LISHideSent = 1"));
    frmLIS &screen = Open();
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(screen.SScmdShowHideSent.Caption(), Text(509));

    // Showing the sent results brings it back; twice returns to where it was.
    Press(screen.SScmdShowHideSent);
    // Pressing once shows the sent result, changes the caption to 1172 and stores 0 for hiding.
    // Pressing again returns to both earlier states.
    EXPECT_EQ(screen.SScmdShowHideSent.Caption(), Text(1172));
    EXPECT_EQ(Rows().size(), 1);
    EXPECT_TRUE(Rows().first().endsWith(Key(sent)));
    EXPECT_EQ(Stored(QStringLiteral("SELECT Config_LISHideSent FROM Config")), QStringLiteral("0"));
    Press(screen.SScmdShowHideSent);
    EXPECT_EQ(screen.SScmdShowHideSent.Caption(), Text(509));
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(LISScreenTest, ClickingTagsAndUntagsAResultInTheListAndTheStore)
{
    StoreOrder(QStringLiteral("H9"), QStringLiteral("FT4"));
    const qint32 first = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    const qint32 second = StorePatient(QStringLiteral("A2"), QStringLiteral("ROE"), 2.0);
    frmLIS &screen = Open();
    // Sorted by cup: the order (no cup) comes first.
    ClickRow(2);
    ClickRow(3);
    EXPECT_EQ(SelectedKeys(), (QList<qint32>{first, second}));
    ClickRow(1);
    EXPECT_EQ(SelectedKeys(), (QList<qint32>{first, second}));
    ClickRow(2);
    EXPECT_EQ(SelectedKeys(), QList<qint32>{second});
    EXPECT_EQ(Stored(QStringLiteral("SELECT Res_ID FROM Results WHERE Res_Tagged = 1")),
              Key(second));

    // A reload takes the tags back from the store.
    screen.Hide();
    screen.bRefreshList = true;
    Open();
    EXPECT_EQ(SelectedKeys(), QList<qint32>{second});
}

// The toolbar's LIS button as an operator presses it: the click gives the toolbar's window the
// focus, which the window system hands on only while the list is loading.
TEST_F(LISScreenTest, EachResultIsListedPrintedAndReSentOnce)
{
    QList<qint32> results;
    for (const char *accession : {"A1", "A2", "A3"})
        results.append(StorePatient(QString::fromLatin1(accession), QStringLiteral("DOE"), 1.0));
    frmLIS &screen = Open();
    screen.Hide();
    Form toolbar(QStringLiteral("frmToolBarStandIn"));
    ShowActive(toolbar);
    Form home(QStringLiteral("frmHomeStandIn"));
    ShowActive(home);
    WindowOf(toolbar)->activateWindow();
    screen.bRefreshList = true;
    screen.Show();
    DrainEvents();
    EXPECT_EQ(Rows().size(), results.size()) << Rows().join(u'\n').toStdString();

    Press(screen.SScmdTagAll);
    EXPECT_EQ(SelectedKeys(), results);
    Press(screen.SScmdReSend);
    // ReSend hands all three tagged results in one batch, and the notice shows text 370 followed
    // by the count 3.
    EXPECT_EQ(ShownText(), Text(370) + QString::number(results.size()));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(m_link->handed, QList<QList<qint32>>{results});
}

TEST_F(LISScreenTest, TagAllTagsEveryResultAndPressedAgainUntagsThem)
{
    StoreOrder(QStringLiteral("H9"), QStringLiteral("FT4"));
    const qint32 first = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    StorePatient(QStringLiteral("A2"), QStringLiteral("ROE"), 0, 19);
    const qint32 third = StorePatient(QStringLiteral("A3"), QStringLiteral("POE"), 2.0);
    frmLIS &screen = Open();
    EXPECT_EQ(screen.SScmdTagAll.Caption(), Text(531));

    Press(screen.SScmdTagAll);
    EXPECT_EQ(screen.SScmdTagAll.Caption(), Text(588));
    // Tag all skips the unfinished status 19 result, which has no key, so only two results are
    // selected and stored as tagged. The caption changes from 531 to 588.
    EXPECT_EQ(SelectedKeys(), (QList<qint32>{first, third}));
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM Results WHERE Res_Tagged = 1")),
              QStringLiteral("2"));
    EXPECT_FALSE(screen.SSpnlLoadingData.Visible());

    Press(screen.SScmdTagAll);
    EXPECT_EQ(screen.SScmdTagAll.Caption(), Text(531));
    EXPECT_TRUE(SelectedKeys().isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM Results WHERE Res_Tagged = 1")),
              QStringLiteral("0"));
}

TEST_F(LISScreenTest, ATagAllThatFailsPartWayIsReportedAndLeavesTheScreenUsable)
{
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    StorePatient(QStringLiteral("A2"), QStringLiteral("ROE"), 2.0);
    frmLIS &screen = Open();
    // The trigger aborts any write of Res_Tagged, so tag all fails after the screen is loaded.
    Execute(QStringLiteral("CREATE TRIGGER NoTags BEFORE UPDATE OF Res_Tagged ON Results"
                           " BEGIN SELECT RAISE(ABORT, 'tags are locked'); END"));
    Press(screen.SScmdTagAll);

    // The failure is reported once, from SScmdTagAll_Click, and the loading panel, the buttons and
    // the sort panel are left usable.
    const QList<ReportedError> errors = m_errors.take();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().source.endsWith(QStringLiteral("frmLIS::SScmdTagAll_Click")))
        << errors.first().source.toStdString();
    EXPECT_FALSE(screen.SSpnlLoadingData.Visible());
    for (SSCommand *button : {&screen.SScmdSend, &screen.SScmdTagAll, &screen.SScmdClose})
        EXPECT_TRUE(button->Enabled()) << button->Name().toStdString();
    EXPECT_TRUE(screen.SSpnlSortChoice[0].Enabled());
}

TEST_F(LISScreenTest, SendHandsTheUnsentTaggedResultsAndReSendHandsThemAll)
{
    const qint32 fresh = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    const qint32 sent = StorePatient(QStringLiteral("A2"), QStringLiteral("ROE"), 2.0);
    Execute(QStringLiteral("UPDATE Results SET Res_SentStatus = 1 WHERE Res_ID = %1").arg(sent));
    frmLIS &screen = Open();
    Press(screen.SScmdTagAll);

    // Send hands only the unsent tagged result and shows the count 1. The screen stays disabled
    // until the notice is answered.
    Press(screen.SScmdSend);
    EXPECT_EQ(ShownText(), Text(371) + QStringLiteral("1"));
    EXPECT_FALSE(screen.Enabled());
    Answer(MsgAnswer::OK);
    EXPECT_TRUE(screen.Enabled());
    Press(screen.SScmdReSend);
    EXPECT_EQ(ShownText(), Text(370) + QStringLiteral("2"));
    Answer(MsgAnswer::OK);
    // ReSend hands both tagged results, sent or not, so the link sees two batches: {fresh} and
    // then {fresh, sent}.
    EXPECT_EQ(m_link->handed, (QList<QList<qint32>>{{fresh}, {fresh, sent}}));
}

// Results handed while the link's line is not open wait for it: the notice says so, and why.
struct LineCase
{
    const char *name;
    // The line state the recording link reports, with its port and the reason it did not open.
    LISLineState line;
    // The waiting text expected after the count, or "" when the line is open.
    const char *waiting;
};

void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << c.name;
}

class LISSendLineTest : public LISScreenTest, public testing::WithParamInterface<LineCase>
{};

TEST_P(LISSendLineTest, TheCountHandedSaysWhetherTheResultsWaitAndWhy)
{
    m_link->line = GetParam().line;
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    frmLIS &screen = Open();
    const QString waiting = QString::fromUtf8(GetParam().waiting);
    const QString after = waiting.isEmpty() ? QString() : u'\n' + waiting;

    // With nothing tagged, Send shows count 0 with no waiting text and hands nothing. That is why
    // the link records only the two later batches.
    Press(screen.SScmdSend);
    EXPECT_EQ(ShownText(), Text(371) + QStringLiteral("0"));
    Answer(MsgAnswer::OK);
    Press(screen.SScmdTagAll);
    Press(screen.SScmdSend);
    EXPECT_EQ(ShownText(), Text(371) + QStringLiteral("1") + after);
    Answer(MsgAnswer::OK);
    Press(screen.SScmdReSend);
    EXPECT_EQ(ShownText(), Text(370) + QStringLiteral("1") + after);
    Answer(MsgAnswer::OK);
    EXPECT_EQ(m_link->handed.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LISSendLineTest,
    testing::Values(
        LineCase{"Open", {LISLineState::Open, QStringLiteral("/dev/ttyS0"), {}}, ""},
        LineCase{"NoPort",
                 {LISLineState::NoPort, {}, {}},
                 "They wait until the LIS link opens: no serial port is set on the LIS page of "
                 "the settings."},
        LineCase{"NotOpened",
                 {LISLineState::NotOpened, QStringLiteral("/dev/ttyUSB3"),
                  QStringLiteral("/dev/ttyUSB3: No such file or directory")},
                 "They wait until the LIS link opens: its serial port did not open when the "
                 "session started (/dev/ttyUSB3: No such file or directory). It is tried again "
                 "when the next session starts."},
        LineCase{"Lost",
                 {LISLineState::Lost, QStringLiteral("/dev/ttyUSB3"), {}},
                 "They wait until the LIS link is back: its serial port /dev/ttyUSB3 went away "
                 "and is tried again every second."}),
    [](const auto &info) { return std::string(info.param.name); });

// Paused, Send is refused with text 307. Once active again, a link that still has a transfer
// pending refuses ReSend with text 1265, hands nothing and leaves Send enabled.
TEST_F(LISScreenTest, APausedOrBusyLinkRefusesSendingWithANotice)
{
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    frmLIS &screen = Open();
    Press(screen.SScmdTagAll);

    Press(screen.SScmdActivePaused);
    EXPECT_EQ(screen.SScmdActivePaused.Caption(), Text(398));
    EXPECT_FALSE(LISActivity::LISActive());
    Press(screen.SScmdSend);
    EXPECT_EQ(ShownText(), Text(307));
    Answer(MsgAnswer::OK);

    Press(screen.SScmdActivePaused);
    EXPECT_EQ(screen.SScmdActivePaused.Caption(), Text(304));
    EXPECT_TRUE(LISActivity::LISActive());
    m_link->pending = true;
    Press(screen.SScmdReSend);
    EXPECT_EQ(ShownText(), Text(1265));
    Answer(MsgAnswer::OK);
    EXPECT_TRUE(m_link->handed.isEmpty());
    EXPECT_TRUE(screen.SScmdSend.Enabled());
}

TEST_F(LISScreenTest, TheActivePausedButtonFollowsTheSwitchWhoeverTurnsIt)
{
    frmLIS &screen = Open();
    // The worklist entry screen and the session start reach the switch from outside.
    LISActivity::SetLISActive(false);
    EXPECT_EQ(screen.SScmdActivePaused.Caption(), Text(398));
    screen.setLISActive(true);
    EXPECT_EQ(screen.SScmdActivePaused.Caption(), Text(304));
    EXPECT_TRUE(screen.LISActive());
}

TEST_F(LISScreenTest, ResultsFinishedWhileThePauseLastedGoWhenTheOperatorPressesActive)
{
    // Automatic sending of patient results is switched on in the configuration before the screen
    // opens.
    Execute(QStringLiteral("UPDATE Config SET Config_LISAutoSendPatients = 1"));
    frmLIS &screen = Open();
    Press(screen.SScmdActivePaused);
    const qint32 paused = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    // The new-result event arrives while sending is paused, so nothing is handed.
    m_resultChannel->Publish(ResultDataEvent::NewResult, {});
    EXPECT_TRUE(m_link->handed.isEmpty());

    Press(screen.SScmdActivePaused);
    EXPECT_EQ(m_link->handed, QList<QList<qint32>>{{paused}});
    // The result handed on resuming is marked queued in the store.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Res_LISQueued > 0 FROM Results")), QStringLiteral("1"));
}

// What the link tells about the line reaches the session's event log as it is.
TEST_F(LISScreenTest, TheLinksNoticesAreReportedWithTheirNumberSourceAndText)
{
    Open();
    // Set before publishing, so the reported notice does not fail the test when the error channel
    // closes.
    m_bErrorsExpected = true;
    m_lisChannel->Publish(LISEvent::Notice,
                          ErrorRecord{LISLinkError::TransferEnded, QStringLiteral("LISLink"),
                                      QStringLiteral("transfer ended: frame refused 6 times")}
                              .ToVariant());
    const QList<ReportedError> errors = m_errors.take();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].number, LISLinkError::TransferEnded);
    EXPECT_EQ(errors[0].source, QStringLiteral("LISLink"));
    EXPECT_EQ(errors[0].addition, QStringLiteral("transfer ended: frame refused 6 times"));
}

TEST_F(LISScreenTest, ClearAsksAndTakesTheTaggedResultsOffTheList)
{
    const qint32 kept = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    const qint32 cleared = StorePatient(QStringLiteral("A2"), QStringLiteral("ROE"), 2.0);
    frmLIS &screen = Open();
    // Row 2 is the A2 result, the one to be cleared.
    ClickRow(2);

    Press(screen.SScmdClear);
    EXPECT_EQ(ShownText(), Text(75));
    // Answering No keeps both rows and clears nothing in the store.
    Answer(MsgAnswer::No);
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM Results WHERE Res_ClearedFromLIS = 1")),
              QStringLiteral("0"));

    Press(screen.SScmdClear);
    Answer(MsgAnswer::Yes);
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_TRUE(Rows().first().endsWith(Key(kept)));
    EXPECT_EQ(Stored(QStringLiteral("SELECT Res_ID FROM Results WHERE Res_ClearedFromLIS = 1")),
              Key(cleared));
    // Clear stays enabled after clearing.
    EXPECT_TRUE(screen.SScmdClear.Enabled());
}

TEST_F(LISScreenTest, TheOrderTimePanelSortsByTimeNotByItsText)
{
    const qint32 february = StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    const qint32 december = StorePatient(QStringLiteral("A2"), QStringLiteral("ROE"), 2.0);
    // Each order gets a received time and is linked to its accession's result through
    // LISOrders_ResultsID, so it counts as matched. A1's time is in February 2026 and A2's in
    // December 2025.
    for (const auto &[accession, received] : {std::pair{"A1", "2026-02-03T09:00:00.000Z"},
                                              std::pair{"A2", "2025-12-24T09:00:00.000Z"}}) {
        const qint32 order = StoreOrder(QString::fromLatin1(accession), QStringLiteral("TSH"));
        Execute(QStringLiteral("UPDATE LISOrders SET LISOrders_Received = '%1',"
                               " LISOrders_ResultsID = (SELECT Res_ID FROM Results JOIN"
                               " PatientSamples ON PS_SamplesID = Res_SamplesID WHERE PS_AccNum"
                               " = LISOrders_AccNum) WHERE LISOrders_ID = %2")
                    .arg(QLatin1String(received))
                    .arg(order));
    }
    frmLIS &screen = Open();
    // Sort panel 4 orders the rows by that time, so the December 2025 result must come first.
    ClickOn(screen.SSpnlSortChoice[4]);
    ASSERT_EQ(Rows().size(), 2);
    EXPECT_TRUE(Rows().at(0).endsWith(Key(december))) << Rows().join(u'\n').toStdString();
    EXPECT_TRUE(Rows().at(1).endsWith(Key(february)));
}

TEST_F(LISScreenTest, PrintWritesTheListAsReport12)
{
    StoreOrder(QStringLiteral("H9"), QStringLiteral("FT4"));
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    frmLIS &screen = Open();
    // The answerer replies OK to the message printing raises, and the test checks that it was
    // asked.
    MessageAnswerer answerer(MsgAnswer::OK);
    Press(screen.SScmdPrint);
    EXPECT_TRUE(answerer.Asked());
    const QStringList printouts = Printouts();
    ASSERT_EQ(printouts.size(), 1);
    const PdfFile pdf(reportsDir() + QLatin1Char('/') + printouts.first());
    EXPECT_TRUE(pdf.isPdf());
    const std::optional<QString> text = pdf.text();
    // Reading the PDF's text needs pdftotext, and without it the test skips or fails as the macro
    // decides.
    if (!text)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext (poppler-utils) is not installed");
    for (const QString &expected : {Text(5335), QStringLiteral("H9"), QStringLiteral("HOST, Ann"),
                                    QStringLiteral("DOE"), Text(399), Text(1167)})
        EXPECT_TRUE(text->contains(expected)) << expected.toStdString();
}

TEST_F(LISScreenTest, ReceivingFromTheHostShowsOneNoticeTillTheEnd)
{
    Open();
    m_lisChannel->Publish(LISEvent::ReceiveStarted, {});
    frmMessage *box = OpenMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ShownText(), Text(1173));
    // A second start reuses the open box rather than adding another.
    m_lisChannel->Publish(LISEvent::ReceiveStarted, {});
    EXPECT_EQ(OpenMessageBox(), box);
    m_lisChannel->Publish(LISEvent::ReceiveEnded, {});
    DrainEvents();
    EXPECT_EQ(OpenMessageBox(), nullptr);
    // An end with no box open does nothing.
    m_lisChannel->Publish(LISEvent::ReceiveEnded, {});

    // Answered by the operator first, the end finds no box.
    m_lisChannel->Publish(LISEvent::ReceiveStarted, {});
    // The operator answers first, so the end that follows finds no box to close.
    Answer(MsgAnswer::OK);
    m_lisChannel->Publish(LISEvent::ReceiveEnded, {});
    EXPECT_EQ(OpenMessageBox(), nullptr);
}

// The host ordered a test whose result was stored already: the next sample the instrument
// reports has the order answered; a failure of that is logged with the store's number.
TEST_F(LISScreenTest, AnOrderSentAfterItsResultIsAnsweredWhenTheNextSampleIsReported)
{
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    StoreOrder(QStringLiteral("A1"), QStringLiteral("TSH"));
    frmLIS &screen = Open();
    ASSERT_EQ(Rows().filter(QStringLiteral("HOST")).size(), 1) << Rows().join('\n').toStdString();
    // New results and status changes do not run order matching, so the order row stays after the
    // reload.
    m_resultChannel->Publish(ResultDataEvent::NewResult, {});
    m_resultChannel->Publish(ResultDataEvent::SampleStatusChanged, {});
    screen.bRefreshList = true;
    screen.Hide();
    ShowActive(screen);
    EXPECT_EQ(Rows().filter(QStringLiteral("HOST")).size(), 1) << "matched on a new sample only";

    // Only a reported sample runs the matching that answers the order.
    m_resultChannel->Publish(ResultDataEvent::SampleReported, {});
    screen.bRefreshList = true;
    screen.Hide();
    ShowActive(screen);
    EXPECT_TRUE(Rows().filter(QStringLiteral("HOST")).isEmpty()) << Rows().join('\n').toStdString();
}

TEST_F(LISScreenTest, AFailedOrderMatchIsLoggedWithTheStoresNumber)
{
    Open();
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    StoreOrder(QStringLiteral("A1"), QStringLiteral("TSH"));
    // The trigger aborts every update of LISOrders, so the matching that follows the reported
    // sample fails.
    Execute(QStringLiteral("CREATE TRIGGER NoMatch BEFORE UPDATE ON LISOrders"
                           " BEGIN SELECT RAISE(ABORT, 'orders are locked'); END"));
    m_resultChannel->Publish(ResultDataEvent::SampleReported, {});

    const QList<ReportedError> errors = m_errors.take();
    ASSERT_EQ(errors.size(), 1);
    // A store error (a 0x8004... number) is logged as it is.
    EXPECT_EQ(errors[0].number, StoreError::Refused);
    EXPECT_TRUE(errors[0].source.contains(QStringLiteral("LISScreenOrderMatch")));
}

// Records who subscribes to which event and what is unsubscribed, and passes both on.
class RecordingChannel final : public EventChannel
{
public:
    // Wraps a channel, recording every subscription and unsubscription while passing calls
    // through.
    explicit RecordingChannel(std::shared_ptr<EventChannel> channel) : m_channel(std::move(channel))
    {}

    qint32 Number() const override { return m_channel->Number(); }
    qint32 Subscribe(qint32 lEventID, ISubscriber *subscriber) override
    {
        const qint32 cookie = m_channel->Subscribe(lEventID, subscriber);
        // The cookie recorded is the one the wrapped channel returned, so the later
        // unsubscriptions can be compared against it.
        subscribed.append({lEventID, subscriber, cookie});
        return cookie;
    }
    bool Unsubscribe(qint32 lEventID, qint32 cookie) override
    {
        // Recorded before forwarding, so an unsubscription is counted whatever the wrapped channel
        // returns.
        unsubscribed.append({lEventID, cookie});
        return m_channel->Unsubscribe(lEventID, cookie);
    }
    bool Publish(qint32 lEventID, const QVariant &vData) override
    {
        return m_channel->Publish(lEventID, vData);
    }

    // One subscription: its event, the subscriber and the cookie it got.
    struct Subscription
    {
        qint32 eventID;
        ISubscriber *subscriber;
        qint32 cookie;
    };
    QList<Subscription> subscribed;
    QList<std::pair<qint32, qint32>> unsubscribed;

private:
    std::shared_ptr<EventChannel> m_channel;
};

// Automatic sending hears new results and the new statuses of samples, order matching the
// samples the instrument reports anew; the protocol events come from the LIS channel. The
// screen's end removes those seven subscriptions, each by its own cookie, in the same order.
TEST_F(LISScreenTest, TheComponentsHearTheirEventsUntilTheScreensEnd)
{
    auto results = std::make_shared<RecordingChannel>(m_resultChannel);
    auto lis = std::make_shared<RecordingChannel>(m_lisChannel);
    std::shared_ptr<EventChannel> resultChannel = results;
    std::shared_ptr<EventChannel> lisChannel = lis;
    // The screen is given the wrapped channels, so each subscription it makes is recorded.
    Screen().SetupSubscribers(resultChannel, lisChannel);

    QList<qint32> resultEvents;
    for (const RecordingChannel::Subscription &subscription : results->subscribed)
        resultEvents.append(subscription.eventID);
    EXPECT_EQ(resultEvents,
              (QList<qint32>{ResultDataEvent::NewResult, ResultDataEvent::SampleReported,
                             ResultDataEvent::SampleStatusChanged}));
    ASSERT_EQ(results->subscribed.size(), 3);
    // NewResult and SampleStatusChanged go to the same subscriber, and SampleReported to another.
    EXPECT_EQ(results->subscribed[0].subscriber, results->subscribed[2].subscriber)
        << "one component sends on both";
    EXPECT_NE(results->subscribed[0].subscriber, results->subscribed[1].subscriber);
    QList<qint32> lisEvents;
    for (const RecordingChannel::Subscription &subscription : lis->subscribed)
        lisEvents.append(subscription.eventID);
    EXPECT_EQ(lisEvents, (QList<qint32>{LISEvent::ResultsSent, LISEvent::ReceiveStarted,
                                        LISEvent::ReceiveEnded, LISEvent::Notice}));

    Screen().Load();
    // Load then Unload must unsubscribe each recorded event with its own cookie, in the order
    // subscribed.
    Screen().Unload();
    QList<std::pair<qint32, qint32>> expected;
    for (const RecordingChannel::Subscription &subscription : results->subscribed)
        expected.append({subscription.eventID, subscription.cookie});
    EXPECT_EQ(results->unsubscribed, expected);
    expected.clear();
    for (const RecordingChannel::Subscription &subscription : lis->subscribed)
        expected.append({subscription.eventID, subscription.cookie});
    EXPECT_EQ(lis->unsubscribed, expected);
}

// The matching follows each sample reported: while another program holds the database it neither
// waits for the lock nor reports an error, and matches the order once the lock is let go. The order
// comes after its result was stored, so only the matching can answer it.
TEST_F(LISScreenTest, AnOrderMatchWaitsOutAnotherProgramsLockUnreported)
{
    Open();
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    StoreOrder(QStringLiteral("A1"), QStringLiteral("TSH"));
    // True once exactly one order has a nonzero result key, that is, once it has been matched.
    const auto matched = [this] {
        return QueryValue(database().connection(),
                          QStringLiteral("SELECT COUNT(*) FROM LISOrders"
                                         " WHERE LISOrders_ResultsID IS NOT NULL"
                                         " AND LISOrders_ResultsID <> 0"))
                   .toInt() == 1;
    };
    // Another connection holds the database lock from here until LetGo.
    LockHolder another(databasePath());

    m_resultChannel->Publish(ResultDataEvent::SampleReported, {});
    EXPECT_TRUE(m_errors.take().isEmpty());
    // While the lock is held, no error is reported and the order stays unmatched.
    EXPECT_FALSE(matched());

    another.LetGo();
    // qWaitFor polls for up to 10 seconds until the match lands once the lock is let go.
    EXPECT_TRUE(QTest::qWaitFor(matched, 10000));
    EXPECT_TRUE(m_errors.take().isEmpty());
}

// The result answers its order as the store stores it.
TEST_F(LISScreenTest, AMatchedOrderLeavesTheListOnTheNextLoad)
{
    StoreOrder(QStringLiteral("A1"), QStringLiteral("TSH"));
    frmLIS &screen = Open();
    // Before the result exists, the list shows only the pending order.
    EXPECT_EQ(Rows().size(), 1);
    StorePatient(QStringLiteral("A1"), QStringLiteral("DOE"), 1.0);
    screen.bRefreshList = true;
    screen.Hide();
    ShowActive(screen);
    ASSERT_EQ(Rows().size(), 1);
    // After the reload, the one row left is the result, which shows cup 000, A1 and DOE.
    EXPECT_TRUE(Rows().first().startsWith(QStringLiteral("000|A1|DOE")));
}

} // namespace
