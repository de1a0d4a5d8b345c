// The worklist display's list: what each kind and state of entry shows, the sorting, stepping,
// the pending LIS tests line, and the commands that hand entries on or delete them.
#include "WorklistDisplayFixture.h"

#include "components/AdjustorLevel.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Colors.h"
#include "platform/store/SqlQuery.h"
#include "support/ListRowsCompare.h"
#include "support/MessageAnswerer.h"

#include <QTimer>

using namespace ControlsTest;

namespace {

// Uses the display fixture as it is; each test stores its entries and then opens the display.
class WorklistDisplayListTest : public WorklistDisplayFixture
{};

TEST_F(WorklistDisplayListTest, EachKindShowsItsCellsAndStartedEntriesOneGreyRowPerTest)
{
    StorePatient(5, QStringLiteral("A100"), QStringLiteral("Smith"), QStringLiteral("Ann"));
    // A cup of 0 with only a first name shows an empty cup cell and the name "Bob", and sorts
    // before cup 5.
    const qint32 bob = StorePatient(0, QStringLiteral("A200"), QString(), QStringLiteral("Bob"));
    StoreControl(12, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 2);
    StoreAdjustor(130, QStringLiteral("TSH"), 241, AdjustorLevel::Low);
    StoreVerifier(7, QStringLiteral("V1"), QStringLiteral("L9"), 'A');
    // A started patient with six tests, whose statuses are "0", "1", "2", "3", "5" and "12", gives
    // one row per test.
    const qint32 started = StorePatient(20, QStringLiteral("S1"), QStringLiteral("Lee"));
    SetSampleStatus(started, 1);
    const std::pair<const char *, const char *> tests[] = {
        {"TSH", "0"}, {"FT4", "1"}, {"FT3", "2"}, {"PSA", "3"}, {"CEA", "5"}, {"AFP", "12"}};
    for (const auto &[code, status] : tests)
        AddTest(started, QLatin1String(code), QStringLiteral("241"), QLatin1String(status));
    // A started entry whose only test row is empty still gets one row. The started entry at cup
    // 22, which has no test rows, gets none and is missing from the expected list.
    const qint32 emptyTest = StorePatient(21, QStringLiteral("S2"));
    SetSampleStatus(emptyTest, 1);
    AddTest(emptyTest, QString(), QString(), QString());
    const qint32 noTests = StorePatient(22, QStringLiteral("S3"));
    SetSampleStatus(noTests, 1);

    OpenDisplay();

    const QString pending = Text(399);
    // Rows come in cup order, with cups as three digits and cup 0 empty. The name is "last, first"
    // when both are given. The status texts are taken as the screen's: test status "0" shows the
    // same text as a not-started entry, "2" and "3" share one text, and "5" shows as the bare
    // number.
    EXPECT_EQ(Rows(), QStringList({
                          QStringLiteral("|P|A200|Bob||  1||") + pending,
                          QStringLiteral("005|P|A100|Smith, Ann||  1||") + pending,
                          QStringLiteral("007|V|V1|||  1||") + pending,
                          QStringLiteral("012|C||THYROID||  1||") + pending,
                          QStringLiteral("020|P|S1|Lee|TSH|  1|241|") + pending,
                          QStringLiteral("020|P|S1|Lee|FT4|  1|241|") + Text(471),
                          QStringLiteral("020|P|S1|Lee|FT3|  1|241|") + Text(256),
                          QStringLiteral("020|P|S1|Lee|PSA|  1|241|") + Text(256),
                          QStringLiteral("020|P|S1|Lee|CEA|  1|241|5"),
                          QStringLiteral("020|P|S1|Lee|AFP|  1|241|") + Text(216),
                          QStringLiteral("021|P|S2|||  1||") + Text(471),
                          QStringLiteral("130|A|||TSH||241|") + pending,
                      }));
    ListItemCollection &rows = Display().mlstDisplay.ListItems();
    // The not-started row 2 is black. Row 5, the first test row of S1, is grey, and so is its
    // status cell. Row 1's tag holds Bob's Worklist ID as text.
    EXPECT_EQ(rows.Item(2).ForeColor(), vbBlack);
    EXPECT_EQ(rows.Item(5).ForeColor(), vbGrayText);
    EXPECT_EQ(rows.Item(5).SubItemForeColor(frmWorklistDisplay::StatusColumn), vbGrayText);
    EXPECT_EQ(rows.Item(1).Tag(), QString::number(bob));
}

// The worklist handed to the list whole reads and sorts by every column as the rows added one at
// a time with the same cells, in both views: every kind, started entries with their tests, cups,
// dilutions and times that tie.
TEST_F(WorklistDisplayListTest, TheListReadsAndSortsAsRowsAddedOneByOne)
{
    for (const bool bExtended : {false, true}) {
        SCOPED_TRACE(bExtended ? "extended view" : "plain view");
        // Runs once in each view, set in the Config table before the display opens.
        SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_ExtendedView = :on"))
            .bind(QStringLiteral(":on"), bExtended ? 1 : 0)
            .exec();
        // The worklist is emptied each pass, so the second view starts from the same entries.
        SqlQuery(database(), QStringLiteral("DELETE FROM Worklist")).exec();
        // Two cup 5 patients whose accession and names differ only in case, and creation times in
        // the same second as the started entry, so sorting meets ties of every kind.
        SetCreated(
            StorePatient(5, QStringLiteral("a100"), QStringLiteral("smith"), QStringLiteral("Ann")),
            QStringLiteral("2026-03-04T10:11:12.500Z"));
        StorePatient(0, QStringLiteral("A200"), QString(), QStringLiteral("Bob"));
        StorePatient(5, QStringLiteral("A100"), QStringLiteral("Smith"), QStringLiteral("ann"));
        StoreControl(12, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 2);
        StoreAdjustor(130, QStringLiteral("TSH"), 241, AdjustorLevel::Low);
        StoreVerifier(7, QStringLiteral("V1"), QStringLiteral("L9"), 'A');
        const qint32 started = StorePatient(20, QStringLiteral("S1"), QStringLiteral("Lee"));
        SetSampleStatus(started, 1);
        SetCreated(started, QStringLiteral("2026-03-04T10:11:12.000Z"));
        for (const auto &[code, status] :
             {std::pair{"TSH", "0"}, {"FT4", "1"}, {"FT3", "2"}, {"CEA", "12"}})
            AddTest(started, QLatin1String(code), QStringLiteral("241"), QLatin1String(status));
        frmWorklistDisplay &display = OpenDisplay();
        // The twin list gets the display's rows added one at a time. Both lists must then read
        // alike and sort alike on each column in turn.
        auto *twin = new ListRowsCompare::TwinForm;
        ListRowsCompare::AddRowsOf(display.mlstDisplay, twin->lstTwin);
        ListRowsCompare::ExpectSameRows(twin->lstTwin, display.mlstDisplay);
        // CupColumn comes both first and last, so the sort leaves the cup column and returns to
        // it.
        ListRowsCompare::ExpectSameSorts(
            twin->lstTwin, display.mlstDisplay,
            {frmWorklistDisplay::CupColumn, frmWorklistDisplay::KindColumn,
             frmWorklistDisplay::AccessionColumn, frmWorklistDisplay::NameColumn,
             frmWorklistDisplay::TestColumn, frmWorklistDisplay::DilutionColumn,
             frmWorklistDisplay::KitLotColumn, frmWorklistDisplay::StatusColumn,
             frmWorklistDisplay::TimeSortColumn, frmWorklistDisplay::TimeDisplayColumn,
             frmWorklistDisplay::CupColumn});
        twin->Unload();
        // All forms are unloaded, so the next pass opens a fresh display with the new view
        // setting.
        UnloadFormsAndDrain();
    }
}

TEST_F(WorklistDisplayListTest, PanelsSortAscendingFirstThenReverse)
{
    StorePatient(3, QStringLiteral("A1"), QStringLiteral("Young"));
    StorePatient(1, QStringLiteral("A2"), QStringLiteral("Adams"));
    StorePatient(2, QStringLiteral("A3"), QStringLiteral("Miller"));
    frmWorklistDisplay &display = OpenDisplay();
    // Field 3 of each row is the name (cup, kind, accession, name).
    const auto names = [this] {
        QStringList names;
        for (const QString &row : Rows())
            names.append(row.section(u'|', 3, 3));
        return names;
    };
    // The list opens sorted by cup (Adams 1, Miller 2, Young 3) with the first row selected.
    EXPECT_EQ(names(), QStringList({"Adams", "Miller", "Young"}));
    EXPECT_EQ(SelectedRowIndex(), 1);

    // The first click on a new column sorts it ascending and moves the sort image to it. A second
    // click reverses the order, and clicking the image itself reverses it again.
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::NameColumn]);
    EXPECT_EQ(names(), QStringList({"Adams", "Miller", "Young"}));
    EXPECT_TRUE(display.imgSort[frmWorklistDisplay::NameColumn].Visible());
    EXPECT_FALSE(display.imgSort[frmWorklistDisplay::CupColumn].Visible());
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::NameColumn]);
    EXPECT_EQ(names(), QStringList({"Young", "Miller", "Adams"}));
    ClickOn(display.imgSort[frmWorklistDisplay::NameColumn]);
    EXPECT_EQ(names(), QStringList({"Adams", "Miller", "Young"}));

    // By accession, A1 Young comes before A2 Adams and A3 Miller. Going back to the name column
    // starts ascending again, not in the last reversed order, and selects row 1.
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::AccessionColumn]);
    EXPECT_EQ(names(), QStringList({"Young", "Adams", "Miller"}));
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::NameColumn]);
    EXPECT_EQ(names(), QStringList({"Adams", "Miller", "Young"}));
    EXPECT_EQ(SelectedRowIndex(), 1);
}

TEST_F(WorklistDisplayListTest, UpAndDownStepThroughTheRowsAndStopAtTheEnds)
{
    StorePatient(1, QStringLiteral("A1"));
    StorePatient(2, QStringLiteral("A2"));
    frmWorklistDisplay &display = OpenDisplay();
    // Up on the first row and Down on the last row leave the selection where it was, and the list
    // keeps the focus.
    ClickOn(display.SScmdUp);
    EXPECT_EQ(SelectedRowIndex(), 1);
    ClickOn(display.SScmdDown);
    EXPECT_EQ(SelectedRowIndex(), 2);
    ClickOn(display.SScmdDown);
    EXPECT_EQ(SelectedRowIndex(), 2);
    ClickOn(display.SScmdUp);
    EXPECT_EQ(SelectedRowIndex(), 1);
    EXPECT_TRUE(HasFocus(display.mlstDisplay));
}

TEST_F(WorklistDisplayListTest, PendingLISTestsShowOnlyForANotStartedPatientOrVerifierRow)
{
    StorePatient(1, QStringLiteral("ACC1"));
    StoreVerifier(2, QStringLiteral("VER1"), QStringLiteral("L1"), 'B');
    StoreControl(3, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    // This started patient shares accession ACC1, yet shows no line. Neither does cup 5, which has
    // no orders, or cup 6, which is linked to sample 77.
    const qint32 started = StorePatient(4, QStringLiteral("ACC1"));
    SetSampleStatus(started, 1);
    AddTest(started, QStringLiteral("TSH"), QStringLiteral("241"), QStringLiteral("1"));
    StorePatient(5, QStringLiteral("NONE"));
    const qint32 linked = StorePatient(6, QStringLiteral("ACC1"));
    SqlQuery(database(), QStringLiteral("UPDATE PatWL SET PatWL_LinkToSampleID = 77"
                                        " WHERE PatWL_WorklistID = :id"))
        .bind(QStringLiteral(":id"), linked)
        .exec();
    // This entry is started, but its only test has status "0", and it still shows the ACC1 line.
    const qint32 testNotStarted = StorePatient(7, QStringLiteral("ACC1"));
    SetSampleStatus(testNotStarted, 1);
    AddTest(testNotStarted, QStringLiteral("FT4"), QStringLiteral("241"), QStringLiteral("0"));
    AddLISOrder(QStringLiteral("ACC1"), WorklistKind::Patient, QStringLiteral("TSH"));
    AddLISOrder(QStringLiteral("ACC1"), WorklistKind::Patient, QStringLiteral("FT4"));
    AddLISOrder(QStringLiteral("VER1"), WorklistKind::Verifier, QStringLiteral("PSA"));
    frmWorklistDisplay &display = OpenDisplay();

    // The line is Text(312), then ": ", then the order names joined by commas in the order they
    // were stored, such as "TSH,FT4".
    const QString line = Text(312) + QStringLiteral(": ");
    const std::pair<qint32, QString> cases[] = {
        {1, line + QStringLiteral("TSH,FT4")},
        {2, line + QStringLiteral("PSA")},
        {3, QString()},
        {4, QString()},
        {5, QString()},
        {6, QString()},
        {7, line + QStringLiteral("TSH,FT4")},
    };
    // The line follows the entry the row stands for, not the words the row shows: once as
    // filled, then with every row showing the same kind letter and status text.
    const std::pair<QString, QString> shownAlike[] = {
        {QString(), QString()},
        {QStringLiteral("P"), Text(399)},
        {QStringLiteral("C"), Text(471)},
    };
    ListItemCollection &rows = display.mlstDisplay.ListItems();
    // In the first pass the letter is empty, so the row loop does not run and the cells stay as
    // filled. Later passes write the same kind and status into every row, and every row must still
    // give its own line.
    for (const auto &[letter, status] : shownAlike) {
        for (qint32 row = 1; !letter.isEmpty() && row <= rows.Count(); ++row) {
            rows.Item(row).setSubItems(frmWorklistDisplay::KindColumn, letter);
            rows.Item(row).setSubItems(frmWorklistDisplay::StatusColumn, status);
        }
        for (const auto &[row, expected] : cases) {
            ClickRow(row);
            EXPECT_EQ(display.lblLISTest.Visible(), !expected.isEmpty())
                << letter.toStdString() << row;
            if (!expected.isEmpty()) {
                EXPECT_EQ(display.lblLISTest.Caption(), expected) << letter.toStdString() << row;
            }
        }
    }
}

TEST_F(WorklistDisplayListTest, CommandsOnAnEmptyListSayThereIsNothing)
{
    frmWorklistDisplay &display = OpenDisplay();
    EXPECT_FALSE(display.lblLISTest.Visible());
    // Each command on an empty list shows its own message, answered OK before the next. Print
    // produces no printout.
    const std::pair<SSCommand *, qint32> cases[] = {
        {&display.SScmdEdit, 345},
        {&display.SScmdDelete, 344},
        {&display.SScmdPrint, 1249},
        {&display.SScmdAutoNumber, 489},
    };
    for (const auto &[button, text] : cases) {
        ClickOn(*button);
        EXPECT_EQ(OpenMessageText(), Text(text)) << text;
        Answer(MsgAnswer::OK);
    }
    EXPECT_TRUE(m_reports->printouts.isEmpty());
}

TEST_F(WorklistDisplayListTest, EditHandsTheEntryToTheEntryScreenUnlessItWasStarted)
{
    // Cup 12 is a control not yet started (row 1). Cup 13 is a started control (row 2).
    StoreControl(12, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 2);
    const qint32 startedControl =
        StoreControl(13, QStringLiteral("TUMOR"), QStringLiteral("TM2407"), 1);
    SetSampleStatus(startedControl, 1);
    AddTest(startedControl, QStringLiteral("PSA"), QStringLiteral("244"), QStringLiteral("2"));
    frmWorklistDisplay &display = OpenDisplay();

    ClickRow(2);
    ClickOn(display.SScmdEdit);
    // Edit of the started control is refused with Text(108), and the display stays up.
    EXPECT_EQ(OpenMessageText(), Text(108));
    Answer(MsgAnswer::OK);
    EXPECT_TRUE(display.Visible());

    ClickRow(1);
    ClickOn(display.SScmdEdit);
    DrainEvents();
    EXPECT_FALSE(display.Visible());
    EXPECT_TRUE(Screen().Visible());
    // Edit of row 1 hides the display and fills the entry screen's control panel from the cup 12
    // entry.
    EXPECT_EQ(PanelText(WorklistKind::Control), QStringLiteral("12|1|THYROID|TH2411|2"));
}

TEST_F(WorklistDisplayListTest, EditOfAStartedPatientIsHandedOver)
{
    // Unlike the started control above, a started patient opens in the entry screen on Edit.
    const qint32 started = StorePatient(9, QStringLiteral("P9"), QStringLiteral("Park"));
    SetSampleStatus(started, 1);
    AddTest(started, QStringLiteral("TSH"), QStringLiteral("241"), QStringLiteral("1"));
    frmWorklistDisplay &display = OpenDisplay();
    ClickRow(1);
    ClickOn(display.SScmdEdit);
    DrainEvents();
    EXPECT_TRUE(Screen().Visible());
    EXPECT_TRUE(PanelText(WorklistKind::Patient).startsWith(QStringLiteral("9|1|P9|Park")));
}

// The refusal says what the screens will still do: a started patient is edited from here (the
// entry screen saves it while its status allows), so only its delete is refused; a started
// entry of another kind is neither edited nor deleted from here.
TEST_F(WorklistDisplayListTest, DeleteRemovesANotStartedEntryAndRefusesAStartedOne)
{
    const qint32 kept = StorePatient(1, QStringLiteral("K1"));
    SetSampleStatus(kept, 1);
    AddTest(kept, QStringLiteral("TSH"), QStringLiteral("241"), QStringLiteral("1"));
    const qint32 removed = StoreVerifier(2, QStringLiteral("V2"), QStringLiteral("L2"), 'A');
    const qint32 control = StoreControl(3, QStringLiteral("TUMOR"), QStringLiteral("TM2407"), 1);
    SetSampleStatus(control, 2);
    AddTest(control, QStringLiteral("CEA"), QStringLiteral("218"), QStringLiteral("2"));
    frmWorklistDisplay &display = OpenDisplay();

    // Row 1, the started patient, is refused with Text(546). Row 3, the started control, is
    // refused with Text(108), the same text as its Edit refusal.
    const std::pair<qint32, qint32> refusals[] = {{1, 546}, {3, 108}};
    for (const auto &[row, text] : refusals) {
        ClickRow(row);
        ClickOn(display.SScmdDelete);
        EXPECT_EQ(OpenMessageText(), Text(text)) << row;
        Answer(MsgAnswer::OK);
    }
    EXPECT_EQ(Rows().size(), 3);

    // Row 2, the verifier, is not started and is deleted with no message.
    ClickRow(2);
    ClickOn(display.SScmdDelete);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(Rows().size(), 2);
    // StoredText gives "(gone)" for an entry no longer in the store, so only the verifier was
    // removed.
    EXPECT_EQ(StoredText(WorklistKind::Verifier, removed), QStringLiteral("(gone)"));
    EXPECT_NE(StoredText(WorklistKind::Patient, kept), QStringLiteral("(gone)"));
    EXPECT_NE(StoredText(WorklistKind::Control, control), QStringLiteral("(gone)"));
}

TEST_F(WorklistDisplayListTest, AnEntryGoneSinceTheListWasBuiltIsReportedAndLeavesTheList)
{
    const qint32 first = StorePatient(1, QStringLiteral("G1"));
    const qint32 second = StorePatient(2, QStringLiteral("G2"));
    frmWorklistDisplay &display = OpenDisplay();
    // Each pass first deletes the entry behind row 1 from the database (G1, then G2). Edit, then
    // Delete, on that row reports Text(441) and drops the row, so the rows go from 2 to 1 to 0.
    const std::pair<qint32, SSCommand *> cases[] = {{first, &display.SScmdEdit},
                                                    {second, &display.SScmdDelete}};
    qsizetype rowsLeft = 2;
    for (const auto &[key, button] : cases) {
        SqlQuery(database(), QStringLiteral("DELETE FROM Worklist WHERE Worklist_ID = :id"))
            .bind(QStringLiteral(":id"), key)
            .exec();
        ClickRow(1);
        ClickOn(*button);
        EXPECT_EQ(OpenMessageText(), Text(441));
        Answer(MsgAnswer::OK);
        EXPECT_EQ(Rows().size(), --rowsLeft);
    }
}

TEST_F(WorklistDisplayListTest, UpdateRereadsOnlyAfterFiveSecondsAlsoAcrossMidnight)
{
    m_bClockRuns = false;
    // With the clock stopped, opening reads 86398.
    m_dClock = 86398;
    frmWorklistDisplay &display = OpenDisplay();
    const struct
    {
        double dClock;
        bool bRefreshes;
    } presses[] = {{86399, false}, {1, false}, {4, true}, {7, false}, {10, true}};
    for (const auto &press : presses) {
        // A new entry before each press makes a reread show up as more rows.
        StorePatient(0, QStringLiteral("U"));
        const qsizetype before = Rows().size();
        m_dClock = press.dClock;
        ClickOn(display.SScmdUpdate);
        EXPECT_EQ(Rows().size() > before, press.bRefreshes) << press.dClock;
    }
}

TEST_F(WorklistDisplayListTest, AnsweringTheScreensMessageDoesNotRereadButComingBackDoes)
{
    frmWorklistDisplay &display = OpenDisplay();
    StorePatient(1, QStringLiteral("N1"));
    // Edit on the empty list brings up its message, so the patient stored after opening is not yet
    // listed.
    ClickOn(display.SScmdEdit);
    Answer(MsgAnswer::OK);
    // The window manager gives the display the focus back when the box closes.
    ShowActive(display);
    // Getting the focus back when the message closes does not reread. Coming back from another
    // screen does.
    EXPECT_TRUE(Rows().isEmpty());
    ActivateAgain();
    EXPECT_EQ(Rows().size(), 1);
}

// Without a window manager no focus comes back to the display when its message closes: hiding
// the screen ends the skipped refresh all the same, so the entry added meanwhile is listed.
TEST_F(WorklistDisplayListTest, AfterItsMessageTheDisplayHiddenAndShownAgainRereads)
{
    frmWorklistDisplay &display = OpenDisplay();
    ClickOn(display.SScmdEdit);
    EXPECT_EQ(OpenMessageText(), Text(345));
    Answer(MsgAnswer::OK);

    // Add New hides the display for the entry screen. Saving cup 4 there and returning lists it as
    // the only row.
    ClickOn(display.SScmdAddNew);
    DrainEvents();
    ASSERT_FALSE(display.Visible());
    EnterPatient(QStringLiteral("4"), QStringLiteral("NEW4"));
    Press(Screen().SScmdSave);
    Press(Screen().SScmdWorklistDisplay);
    ASSERT_TRUE(display.Visible());
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_TRUE(Rows().first().startsWith(QStringLiteral("004|P|NEW4|")))
        << Rows().first().toStdString();
}

TEST_F(WorklistDisplayListTest, PrintHandsTheCellsAsShownWithLISTestsOnlyWhereTheListShowsThem)
{
    StoreControl(1, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    StoreAdjustor(2, QStringLiteral("TSH"), 241, AdjustorLevel::Low);
    StorePatient(3, QString());
    const qint32 started = StorePatient(4, QStringLiteral("P4"));
    SetSampleStatus(started, 1);
    AddTest(started, QStringLiteral("TSH"), QStringLiteral("241"), QStringLiteral("1"));
    StoreVerifier(0, QStringLiteral("V5"), QStringLiteral("L5"), 'A');
    // The first letter picks the kind: Patient for P4, Verifier for V5.
    for (const char *accession : {"P4", "V5"})
        AddLISOrder(QLatin1String(accession),
                    accession[0] == 'P' ? WorklistKind::Patient : WorklistKind::Verifier,
                    QStringLiteral("FT4"));
    frmWorklistDisplay &display = OpenDisplay();
    ClickOn(display.SScmdPrint);

    ASSERT_EQ(m_reports->printouts.size(), 1);
    const RecordingReportManager::Printout &printout = m_reports->printouts.first();
    // One printout, numbered 13, with one row per entry. The started P4 has a single test and so
    // prints one row.
    ASSERT_EQ(printout.number, 13);
    ASSERT_EQ(printout.rows.size(), 5);
    QStringList printed;
    for (const QVariant &row : printout.rows) {
        const QVariantMap fields = row.toMap();
        printed.append(QStringList{fields[QStringLiteral("sCup")].toString(),
                                   fields[QStringLiteral("sType")].toString(),
                                   fields[QStringLiteral("sKitLot")].toString(),
                                   fields[QStringLiteral("sLISTests")].toString()}
                           .join(QLatin1Char('|')));
        // Without the extended view, rows carry no creation time field at all.
        EXPECT_FALSE(fields.contains(QStringLiteral("sCreated")));
    }
    // Rows print in list order, with cup 0 empty. Only the verifier carries its order line. P4 has
    // an order too but prints none, matching the list.
    EXPECT_EQ(printed, QStringList({QStringLiteral("|V||") + Text(312) + QStringLiteral(": FT4"),
                                    QStringLiteral("001|C||"), QStringLiteral("002|A|241|"),
                                    QStringLiteral("003|P||"), QStringLiteral("004|P|241|")}));
}

TEST_F(WorklistDisplayListTest, PrintSaysWhichFileThePrintoutBecameAndNothingForAPrinter)
{
    StorePatient(3, QStringLiteral("P3"));
    frmWorklistDisplay &display = OpenDisplay();

    {
        // With only "/" mounted, printing asks nothing. The answerer stands by for a message that
        // never comes.
        const MessageAnswerer answerer(MsgAnswer::OK);
        ClickOn(display.SScmdPrint);
        EXPECT_FALSE(answerer.Asked());
    }
    m_volumes->mounted.append(
        {QStringLiteral("/media/op/STICK"), QStringLiteral("STICK"), true, true});
    // Mounting a volume and signalling its arrival brings up a message, answered here, and enables
    // Eject USB.
    emit display.SysInfo1.DeviceArrival(SysInfo::VolumeDeviceType, 0,
                                        QStringLiteral("/media/op/STICK"), 0);
    Answer(MsgAnswer::OK);
    ASSERT_TRUE(WidgetOf(display.SScmdEjectUSB)->isEnabled());
    // The recording report manager gives this path as the printout's file.
    m_reports->outputPath = tempPath(QStringLiteral("reports/Worklist-20261214-101500.pdf"));
    // While the notice waits the screen is held, and looks so: its buttons (Eject USB among
    // them) are drawn disabled. Answered, it is as it was.
    QString sAsked;
    bool bHeld = false;
    QTimer answer;
    answer.setInterval(5);
    // ClickOn(Print) runs until the notice is answered. The timer checks every 5 ms for the open
    // box, records its text and whether the display and its buttons are disabled, then stops and
    // answers once.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        const frmMessage *box = OpenMessage();
        if (!box || !box->Visible())
            return;
        answer.stop();
        sAsked = OpenMessageText();
        bHeld = !display.Enabled() && !WidgetOf(display.SScmdEjectUSB)->isEnabled() &&
                !WidgetOf(display.SScmdPrint)->isEnabled();
        Answer(MsgAnswer::OK);
    });
    answer.start();
    ClickOn(display.SScmdPrint);
    // The notice names the file with the platform's native separators.
    EXPECT_TRUE(sAsked.contains(QDir::toNativeSeparators(m_reports->outputPath)))
        << sAsked.toStdString();
    EXPECT_TRUE(bHeld);
    EXPECT_TRUE(display.Enabled());
    EXPECT_TRUE(WidgetOf(display.SScmdPrint)->isEnabled());
    EXPECT_TRUE(WidgetOf(display.SScmdEjectUSB)->isEnabled());
}

TEST_F(WorklistDisplayListTest, ExtendedViewShowsAndPrintsTheTimeOfEachEntry)
{
    for (const bool bExtended : {false, true}) {
        SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_ExtendedView = :on"))
            .bind(QStringLiteral(":on"), bExtended ? 1 : 0)
            .exec();
        // Each pass stores one more cup 1 entry with a known creation instant.
        SetCreated(StorePatient(1, QStringLiteral("T1")),
                   QStringLiteral("2026-03-04T10:11:12.000Z"));
        frmWorklistDisplay &display = OpenDisplay();
        EXPECT_EQ(display.SSpnlSortChoice[frmWorklistDisplay::TimeSortColumn].Visible(), bExtended);
        // Headers count from 1, so column n is header n + 1. Its width is 3000 in the extended
        // view and 0 otherwise.
        EXPECT_EQ(display.mlstDisplay.ColumnHeaders()
                      .Item(frmWorklistDisplay::TimeDisplayColumn + 1)
                      .Width(),
                  bExtended ? 3000 : 0);
        const QString shown =
            display.mlstDisplay.ListItems().Item(1).SubItems(frmWorklistDisplay::TimeDisplayColumn);
        const QDateTime local =
            QDateTime::fromString(QStringLiteral("2026-03-04T10:11:12.000Z"), Qt::ISODateWithMs)
                .toLocalTime();
        // In the extended view the cell shows the local time as MM/dd/yyyy HH:mm:ss under the
        // formats in force. In the plain view it is empty.
        EXPECT_EQ(shown,
                  bExtended ? local.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) : QString());
        ClickOn(display.SScmdPrint);
        ASSERT_FALSE(m_reports->printouts.isEmpty());
        const QVariantMap printed = m_reports->printouts.last().rows.value(0).toMap();
        EXPECT_EQ(printed.contains(QStringLiteral("sCreated")), bExtended);
        // The printed time matches the cell. In the plain view the missing field reads as an empty
        // string, which equals the empty cell.
        EXPECT_EQ(printed.value(QStringLiteral("sCreated")).toString(), shown);
        UnloadFormsAndDrain();
    }
}

// Rows of equal values share their texts while the list fills: each row still shows its own
// entry's time, and entries of the same second keep their order by the instant.
TEST_F(WorklistDisplayListTest, EachRowShowsItsOwnTimeWhereTimesRepeat)
{
    SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_ExtendedView = 1")).exec();
    // The time column should then show yyyy/MM/dd HH:mm:ss.
    SetFormats(3, 1);
    const char *const created[] = {"2026-03-04T10:11:12.500Z", "2026-03-04T10:11:12.000Z",
                                   "2026-03-04T10:11:13.000Z", "2026-03-04T10:11:12.500Z"};
    for (qint16 cup = 1; cup <= qint16(std::size(created)); ++cup) {
        const qint32 key = StorePatient(cup, QStringLiteral("T%1").arg(cup));
        SetCreated(key, QLatin1String(created[cup - 1]));
        // Cup 1 is started with two tests, so it fills two rows that show the same time.
        if (cup == 1) {
            SetSampleStatus(key, 1);
            AddTest(key, QStringLiteral("TSH"), QStringLiteral("241"), QStringLiteral("1"));
            AddTest(key, QStringLiteral("FT4"), QStringLiteral("241"), QStringLiteral("1"));
        }
    }
    frmWorklistDisplay &display = OpenDisplay();
    // Sorted by time: cup 2 (12.000), then cup 1's two rows (12.500), cup 4 (also 12.500), and cup
    // 3 (13.000).
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::TimeSortColumn]);

    const auto shown = [](const char *iso) {
        return QDateTime::fromString(QLatin1String(iso), Qt::ISODateWithMs)
            .toLocalTime()
            .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    };
    const struct
    {
        const char *cup;
        const char *time;
    } expected[] = {{"002", created[1]},
                    {"001", created[0]},
                    {"001", created[0]},
                    {"004", created[3]},
                    {"003", created[2]}};
    ListItemCollection &rows = display.mlstDisplay.ListItems();
    // Five rows: four entries, plus the second test row of cup 1.
    ASSERT_EQ(rows.Count(), qint32(std::size(expected)));
    for (qint32 row = 1; row <= rows.Count(); ++row) {
        const auto &want = expected[row - 1];
        EXPECT_EQ(rows.Item(row).Text(), QLatin1String(want.cup)) << "row " << row;
        EXPECT_EQ(rows.Item(row).SubItems(frmWorklistDisplay::TimeDisplayColumn), shown(want.time))
            << "row " << row;
    }
}

} // namespace
