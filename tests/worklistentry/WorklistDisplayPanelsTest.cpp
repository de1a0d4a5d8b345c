// The worklist display's overlay panels: the starting-cup numbering and the worklist file, and
// the removable volumes that the file panel follows.
#include "WorklistDisplayFixture.h"

#include "components/AdjustorLevel.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmToolBar.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/store/SqlQuery.h"
#include "session/ScreenHelpers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace ControlsTest;

namespace {

class WorklistDisplayPanelsTest : public WorklistDisplayFixture
{
protected:
    void OpenFilePanel(SSCommand &button)
    {
        ClickOn(button);
        frmWorklistDisplay &display = Display();
        display.DirList.setPath(m_folder.path());
        DrainEvents();
    }
    void SaveOrImport(const QString &sName)
    {
        frmWorklistDisplay &display = Display();
        display.txtFileName.setText(sName);
        ClickOn(display.SScmdOpenSave);
    }
    QString FilePath(const QString &sName) const { return m_folder.filePath(sName); }
    void WriteFile(const QString &sName, const QByteArray &content) const
    {
        QFile file(FilePath(sName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray ReadFile(const QString &sName) const
    {
        QFile file(FilePath(sName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void NumberFrom(const QString &sStart)
    {
        frmWorklistDisplay &display = Display();
        ClickOn(display.SScmdAutoNumber);
        TypeText(display.txtCupNumber, sStart);
        ClickOn(display.SScmdOK);
    }
};

TEST_F(WorklistDisplayPanelsTest, AutoNumberGivesTheBlankRunConsecutiveCupsThroughEachKind)
{
    const qint32 patient = StorePatient(0, QStringLiteral("A"));
    const qint32 control = StoreControl(0, QStringLiteral("THYROID"), QStringLiteral("TH2411"), 1);
    const qint32 adjustor = StoreAdjustor(0, QStringLiteral("TSH"), 241, AdjustorLevel::Low);
    const qint32 verifier = StoreVerifier(0, QStringLiteral("V"), QStringLiteral("L"), 'A');
    StorePatient(50, QStringLiteral("HAS"));
    const qint32 afterCup = StorePatient(0, QStringLiteral("AFTER"));
    frmWorklistDisplay &display = OpenDisplay();
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::AccessionColumn]);
    // By accession the rows read: control, adjustor (no accession), A, AFTER, HAS, V.
    ClickRow(1);
    NumberFrom(QStringLiteral("7"));
    EXPECT_FALSE(display.SSpnlCupNumber.Visible());
    EXPECT_TRUE(display.FraContainer.Enabled());
    const auto cupOf = [this](qint32 kind, qint32 key) {
        return StoredText(kind, key).section(u'|', 0, 0);
    };
    EXPECT_EQ(cupOf(WorklistKind::Control, control), QStringLiteral("7"));
    EXPECT_EQ(cupOf(WorklistKind::Adjustor, adjustor), QStringLiteral("8"));
    EXPECT_EQ(cupOf(WorklistKind::Patient, patient), QStringLiteral("9"));
    EXPECT_EQ(cupOf(WorklistKind::Patient, afterCup), QStringLiteral("10"));
    EXPECT_EQ(cupOf(WorklistKind::Verifier, verifier), QStringLiteral("0"));
}

// Auto Number numbers entries, not rows: a started entry shows a row per test, and every row of
// it takes the one number its entry is given; the next entry takes the next number.
TEST_F(WorklistDisplayPanelsTest, AutoNumberGivesEachEntryOneCupThatAllItsRowsShow)
{
    const qint32 first = StorePatient(0, QStringLiteral("A1"));
    SetSampleStatus(first, 1);
    for (const char *code : {"TSH", "FT4", "FT3"})
        AddTest(first, QLatin1String(code), QStringLiteral("241"), QStringLiteral("2"));
    const qint32 second = StorePatient(0, QStringLiteral("A2"));
    SetSampleStatus(second, 1);
    for (const char *code : {"TSH", "FT4"})
        AddTest(second, QLatin1String(code), QStringLiteral("241"), QStringLiteral("2"));
    const qint32 third = StorePatient(0, QStringLiteral("A3"));
    StorePatient(80, QStringLiteral("A4"));
    frmWorklistDisplay &display = OpenDisplay();
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::AccessionColumn]);
    ClickRow(1);
    NumberFrom(QStringLiteral("70"));

    const auto cupOf = [this](qint32 key) {
        return StoredText(WorklistKind::Patient, key).section(u'|', 0, 0);
    };
    EXPECT_EQ(cupOf(first), QStringLiteral("70"));
    EXPECT_EQ(cupOf(second), QStringLiteral("71"));
    EXPECT_EQ(cupOf(third), QStringLiteral("72"));
    QStringList shown;
    for (const QString &row : Rows())
        shown.append(row.section(u'|', 0, 2));
    EXPECT_EQ(shown, QStringList({"070|P|A1", "070|P|A1", "070|P|A1", "071|P|A2", "071|P|A2",
                                  "072|P|A3", "080|P|A4"}));
}

TEST_F(WorklistDisplayPanelsTest, AutoNumberStopsBeforeCup999AndRefusesStartsOutOfRange)
{
    const qint32 first = StorePatient(0, QStringLiteral("A1"));
    const qint32 second = StorePatient(0, QStringLiteral("A2"));
    frmWorklistDisplay &display = OpenDisplay();
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::AccessionColumn]);
    for (const char *start : {"0", "00", "999"}) {
        ClickRow(1);
        NumberFrom(QLatin1String(start));
        EXPECT_EQ(OpenMessageText(), Text(278)) << start;
        Answer(MsgAnswer::OK);
        EXPECT_TRUE(display.SSpnlCupNumber.Visible());
        EXPECT_EQ(display.txtCupNumber.SelLength(), qint32(strlen(start)));
        ClickOn(display.SScmdCancel);
    }
    ClickOn(display.SScmdAutoNumber);
    ClickOn(display.SScmdOK);
    EXPECT_TRUE(display.SSpnlCupNumber.Visible());
    EXPECT_EQ(OpenMessage(), nullptr);
    Focus(display.txtCupNumber);
    TypeText(display.txtCupNumber, QStringLiteral("a- 9x9"));
    EXPECT_EQ(display.txtCupNumber.Text(), QStringLiteral("99"));
    PressKey(display.txtCupNumber, Qt::Key_Backspace);
    PressKey(display.txtCupNumber, Qt::Key_Backspace);
    TypeText(display.txtCupNumber, QStringLiteral("998"));
    ClickOn(display.SScmdOK);
    EXPECT_EQ(StoredText(WorklistKind::Patient, first).section(u'|', 0, 0), QStringLiteral("998"));
    EXPECT_EQ(StoredText(WorklistKind::Patient, second).section(u'|', 0, 0), QStringLiteral("0"));

    ClickRow(1);
    ClickOn(display.SScmdAutoNumber);
    EXPECT_EQ(OpenMessageText(), Text(475));
    Answer(MsgAnswer::OK);
}

TEST_F(WorklistDisplayPanelsTest, SavedWorklistLoadsBackAsTheSameEntries)
{
    const qint32 patient =
        StorePatient(5, QStringLiteral("A5"), QStringLiteral("Smith"), QStringLiteral("Ann"));
    const qint32 verifier = StoreVerifier(6, QStringLiteral("V6"), QStringLiteral("L6"), 'A');
    const qint32 control = StoreControl(7, QStringLiteral("TUMOR"), QStringLiteral("TM2407"), 3);
    const qint32 adjustor = StoreAdjustor(8, QStringLiteral("PSA"), 244, 2);
    const QStringList before = {
        StoredText(WorklistKind::Patient, patient), StoredText(WorklistKind::Verifier, verifier),
        StoredText(WorklistKind::Control, control), StoredText(WorklistKind::Adjustor, adjustor)};
    frmWorklistDisplay &display = OpenDisplay();

    OpenFilePanel(display.SScmdSave);
    EXPECT_FALSE(display.FraContainer.Enabled());
    EXPECT_EQ(display.SScmdOpenSave.Caption(), Text(478));
    SaveOrImport(QStringLiteral("day1"));
    EXPECT_EQ(OpenMessageText(),
              Text(5953).arg(QDir::toNativeSeparators(FilePath(QStringLiteral("day1.txt")))));
    Answer(MsgAnswer::OK);
    EXPECT_FALSE(display.SSpnlImportExport.Visible());
    QFile::rename(FilePath(QStringLiteral("day1.txt")), FilePath(QStringLiteral("day1.TXT")));
    EXPECT_TRUE(ReadFile(QStringLiteral("day1.TXT"))
                    .startsWith("'WARNING! Do not edit this file manually!\r\n\r\n1,5,1,A5,"));

    SqlQuery(database(), QStringLiteral("DELETE FROM Worklist")).exec();
    OpenFilePanel(display.SScmdImport);
    EXPECT_EQ(display.SScmdOpenSave.Caption(), Text(374));
    SaveOrImport(QStringLiteral("day1.TXT"));
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_FALSE(display.SSpnlImportExport.Visible());
    EXPECT_EQ(Rows().size(), 4);
    const QStringList after = {StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)),
                               StoredText(WorklistKind::Verifier, LastKey(WorklistKind::Verifier)),
                               StoredText(WorklistKind::Control, LastKey(WorklistKind::Control)),
                               StoredText(WorklistKind::Adjustor, LastKey(WorklistKind::Adjustor))};
    EXPECT_EQ(after, before);
}

TEST_F(WorklistDisplayPanelsTest, ReplacingAFileIsAskedAndNoKeepsIt)
{
    StorePatient(1, QStringLiteral("R1"));
    WriteFile(QStringLiteral("old.txt"), "keep me");
    frmWorklistDisplay &display = OpenDisplay();
    OpenFilePanel(display.SScmdSave);

    SaveOrImport(QStringLiteral("old"));
    EXPECT_EQ(OpenMessageText(), Text(231));
    Answer(MsgAnswer::No);
    EXPECT_EQ(ReadFile(QStringLiteral("old.txt")), QByteArray("keep me"));
    EXPECT_TRUE(display.SSpnlImportExport.Visible());

    SaveOrImport(QStringLiteral("old"));
    EXPECT_EQ(OpenMessageText(), Text(231));
    Answer(MsgAnswer::Yes);
    EXPECT_EQ(OpenMessageText(),
              Text(5953).arg(QDir::toNativeSeparators(FilePath(QStringLiteral("old.txt")))));
    Answer(MsgAnswer::OK);
    EXPECT_TRUE(ReadFile(QStringLiteral("old.txt")).contains(",R1,"));
    EXPECT_FALSE(display.SSpnlImportExport.Visible());

    OpenFilePanel(display.SScmdSave);
    SaveOrImport(QStringLiteral("old"));
    EXPECT_EQ(OpenMessageText(), Text(231));
    Answer(MsgAnswer::No);
}

TEST_F(WorklistDisplayPanelsTest, FilesThatCannotBeLoadedSayWhyAndAddNothing)
{
    StorePatient(1, QStringLiteral("X1"));
    const QByteArray warning = "'WARNING! Do not edit this file manually!\r\n";
    const struct
    {
        const char *name;
        QByteArray content;
        qint32 text;
    } cases[] = {
        {"empty.txt", QByteArray(), 232},
        {"comments.txt", warning + "\r\n' nothing\r\n", 232},
        {"other.txt", "Hello\r\n", 494},
        {"short.txt", warning + "\r\n1,5,1,ACC,Last,First,ID,1,01/02/1990,Dr\r\n", 2473},
        {"blank.txt", warning + "\r\n1,5,1,A,L,F,I,1,01/02/1990,D,C\r\n   \r\n", 2473},
    };
    frmWorklistDisplay &display = OpenDisplay();
    OpenFilePanel(display.SScmdImport);
    for (const auto &file : cases) {
        WriteFile(QLatin1String(file.name), file.content);
        SaveOrImport(QLatin1String(file.name));
        EXPECT_TRUE(OpenMessageText().startsWith(Text(file.text))) << file.name;
        Answer(MsgAnswer::OK);
        EXPECT_TRUE(display.SSpnlImportExport.Visible()) << file.name;
        EXPECT_EQ(EntryCount(WorklistKind::Patient), 1) << file.name;
    }
    SaveOrImport(QStringLiteral("missing"));
    EXPECT_EQ(OpenMessageText(),
              Text(2495) + QStringLiteral("\n") + FilePath(QStringLiteral("missing.txt")));
    Answer(MsgAnswer::OK);
    SaveOrImport(QStringLiteral("   "));
    EXPECT_EQ(OpenMessageText(), Text(2494));
    Answer(MsgAnswer::OK);
    SaveOrImport(QStringLiteral("../outside"));
    EXPECT_EQ(OpenMessageText(), Text(2471));
    Answer(MsgAnswer::OK);
    ClickOn(display.SScmdCancelOpenSave);
    EXPECT_FALSE(display.SSpnlImportExport.Visible());
    EXPECT_TRUE(display.FraContainer.Enabled());
}

TEST_F(WorklistDisplayPanelsTest, SavingWithoutANameSaysSo)
{
    StorePatient(1, QStringLiteral("N1"));
    frmWorklistDisplay &display = OpenDisplay();
    OpenFilePanel(display.SScmdSave);
    SaveOrImport(QString());
    EXPECT_EQ(OpenMessageText(), Text(2494));
    Answer(MsgAnswer::OK);
    EXPECT_TRUE(display.SSpnlImportExport.Visible());
    EXPECT_EQ(display.FilList.ListCount(), 0) << "nothing was written";
}

// Escape closes the file panel as its Cancel does, from whichever box of it has the focus.
TEST_F(WorklistDisplayPanelsTest, EscapeClosesTheFilePanel)
{
    frmWorklistDisplay &display = OpenDisplay();
    for (Control *box : std::initializer_list<Control *>{&display.txtFileName, &display.FilList}) {
        OpenFilePanel(display.SScmdSave);
        ASSERT_TRUE(display.SSpnlImportExport.Visible());
        display.txtFileName.setText(QStringLiteral("typed"));
        box->SetFocus();
        QTest::keyClick(WidgetOf(*box), Qt::Key_Escape);
        DrainEvents();
        EXPECT_FALSE(display.SSpnlImportExport.Visible()) << box->Name().toStdString();
        EXPECT_TRUE(display.FraContainer.Enabled());
        EXPECT_TRUE(display.txtFileName.Text().isEmpty());
    }
}

// Enter is the starting-cup panel's OK and Escape its Cancel, and Escape stays the file panel's
// Cancel once the starting-cup panel has been up.
TEST_F(WorklistDisplayPanelsTest, EnterAndEscapeAnswerTheStartingCupPanel)
{
    const qint32 first = StorePatient(0, QStringLiteral("A"));
    const qint32 second = StorePatient(0, QStringLiteral("B"));
    frmWorklistDisplay &display = OpenDisplay();
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::AccessionColumn]);
    const auto cupOf = [this](qint32 key) {
        return StoredText(WorklistKind::Patient, key).section(u'|', 0, 0);
    };
    const auto typeAndPress = [&](const QString &sStart, Qt::Key key) {
        ClickRow(1);
        ClickOn(display.SScmdAutoNumber);
        ASSERT_TRUE(HasFocus(display.txtCupNumber));
        TypeText(display.txtCupNumber, sStart);
        QTest::keyClick(WidgetOf(display.txtCupNumber), key);
        DrainEvents();
        EXPECT_FALSE(display.SSpnlCupNumber.Visible());
        EXPECT_TRUE(display.FraContainer.Enabled());
    };
    typeAndPress(QStringLiteral("9"), Qt::Key_Escape);
    EXPECT_EQ(cupOf(first), QStringLiteral("0"));
    typeAndPress(QStringLiteral("7"), Qt::Key_Return);
    EXPECT_EQ(cupOf(first), QStringLiteral("7"));
    EXPECT_EQ(cupOf(second), QStringLiteral("8"));

    OpenFilePanel(display.SScmdSave);
    display.txtFileName.SetFocus();
    QTest::keyClick(WidgetOf(display.txtFileName), Qt::Key_Escape);
    DrainEvents();
    EXPECT_FALSE(display.SSpnlImportExport.Visible());
}

// The starting-cup panel belongs to the row chosen when it opened: the list read anew when the
// display is shown again ends it, so its OK cannot number from another row.
TEST_F(WorklistDisplayPanelsTest, TheStartingCupPanelEndsWhenTheListIsReadAnew)
{
    StorePatient(0, QStringLiteral("A"));
    StorePatient(0, QStringLiteral("B"));
    frmWorklistDisplay &display = OpenDisplay();
    ClickOn(display.SSpnlSortChoice[frmWorklistDisplay::AccessionColumn]);
    ClickRow(2);
    ClickOn(display.SScmdAutoNumber);
    ASSERT_TRUE(display.SSpnlCupNumber.Visible());

    ActivateAgain();
    EXPECT_FALSE(display.SSpnlCupNumber.Visible());
    EXPECT_TRUE(display.FraContainer.Enabled());
}

// A line the file cannot hold or a value the store refuses: the operator reads which line and
// which value, the panel stays open and nothing is added.
TEST_F(WorklistDisplayPanelsTest, ARefusedLineIsNamedWithItsValue)
{
    const qint32 control = StoreControl(7, QStringLiteral("TUMOR"), QStringLiteral("TM2407"), 3);
    const auto controls = Records()->GetCtlWLCollab();
    controls->Fetch();
    ASSERT_TRUE(controls->GoToRec(control));
    const QByteArray lot = QByteArray::number(controls->ControlsID());
    const QByteArray head =
        "'WARNING! Do not edit this file manually!\r\n\r\n2,8,1,1," + lot + "\r\n";
    const struct
    {
        const char *name;
        QByteArray content;
        const char *mentions;
    } cases[] = {
        {"nul.txt", head + "2,9,1,1," + lot + QByteArray(1, '\0') + "\r\n", "Line 4:"},
        {"level.txt", head + "' note\r\n2,9,1,300," + lot + "\r\n",
         "Line 5: the control entry (cup 9) was refused: ControlLevel cannot be 300"},
        {"cup.txt", head + "3,32767,1\r\n", "Line 4: the cup number \"32767\""},
        {"verifier.txt", head + "4,9,1,V9,L9,300,1,2\r\n", "Line 4: the verifier level \"300\""},
        {"break.txt", head + "1,9,1,P9,Doe,,,0,00:00:00,,one\rtwo\r\n", "line break"},
    };
    frmWorklistDisplay &display = OpenDisplay();
    OpenFilePanel(display.SScmdImport);
    for (const auto &file : cases) {
        WriteFile(QLatin1String(file.name), file.content);
        SaveOrImport(QLatin1String(file.name));
        const QString message = OpenMessageText();
        EXPECT_TRUE(message.startsWith(Text(2473))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(file.mentions))) << message.toStdString();
        Answer(MsgAnswer::OK);
        EXPECT_TRUE(display.SSpnlImportExport.Visible()) << file.name;
        EXPECT_EQ(EntryCount(WorklistKind::Control), 1) << file.name;
        EXPECT_EQ(EntryCount(WorklistKind::Patient), 0) << file.name;
    }
    EXPECT_TRUE(TakeErrors().isEmpty()) << "a refused file is no program error";
}

// The lists are read again whenever the panel opens, and follow the folder while it is open.
TEST_F(WorklistDisplayPanelsTest, TheFileListsShowWhatIsOnTheDisk)
{
    StorePatient(1, QStringLiteral("F1"));
    frmWorklistDisplay &display = OpenDisplay();
    OpenFilePanel(display.SScmdSave);
    SaveOrImport(QStringLiteral("worklist1"));
    Answer(MsgAnswer::OK);
    ASSERT_FALSE(display.SSpnlImportExport.Visible());

    const auto listed = [&display] {
        QStringList names;
        for (qint32 i = 0; i < display.FilList.ListCount(); ++i)
            names.append(display.FilList.List(i));
        return names;
    };
    for (SSCommand *button : {&display.SScmdSave, &display.SScmdImport}) {
        ClickOn(*button);
        EXPECT_EQ(display.FilList.Path(), m_folder.path());
        EXPECT_EQ(listed(), QStringList{QStringLiteral("worklist1.txt")});
        ClickOn(display.SScmdCancelOpenSave);
    }

    // Written by another program while the panel was closed, then while it is open.
    WriteFile(QStringLiteral("other.txt"), "x");
    QDir(m_folder.path()).mkdir(QStringLiteral("sub"));
    ClickOn(display.SScmdImport);
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("other.txt"), QStringLiteral("worklist1.txt")}));
    EXPECT_EQ(display.DirList.ListCount(), 1) << "the new folder is listed too";
    WriteFile(QStringLiteral("late.txt"), "x");
    const QStringList all = {QStringLiteral("late.txt"), QStringLiteral("other.txt"),
                             QStringLiteral("worklist1.txt")};
    // The folder's change arrives as an event.
    QDeadlineTimer patience(10000);
    while (listed() != all && !patience.hasExpired())
        QTest::qWait(20);
    EXPECT_EQ(listed(), all);
    ClickOn(display.SScmdCancelOpenSave);
}

// The screen's notice promises a pause of two seconds before the file is read: on the monotonic
// clock it lasts at least one and a half (the whole seconds elapsed, rounded, reach two), with
// the notice up and events handled meanwhile. A lower bound only: the wait cannot end sooner.
TEST_F(WorklistDisplayPanelsTest, TheLoadingPauseLastsAtLeastOneAndAHalfSeconds)
{
    WriteFile(QStringLiteral("one.txt"),
              "'WARNING! Do not edit this file manually!\r\n\r\n1,5,1,P5,,,,0,00:00:00,,\r\n");
    frmWorklistDisplay &display = OpenDisplay();
    bool waitShownToATimer = false;
    display.setPause([&display, &waitShownToATimer](qint16 nSeconds) {
        // Set as the pause begins, so that it falls inside it however long the steps before took.
        QTimer::singleShot(100, [&] { waitShownToATimer = display.SSpnlWait.Visible(); });
        WaitSeconds(nSeconds);
    });
    OpenFilePanel(display.SScmdImport);
    const qint64 before = EntryCount(WorklistKind::Patient);
    QElapsedTimer clock;
    clock.start();
    SaveOrImport(QStringLiteral("one"));
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_EQ(EntryCount(WorklistKind::Patient), before + 1);
    EXPECT_TRUE(waitShownToATimer) << "a timer runs during the pause, with the notice up";
}

// What the entry panel takes, the file keeps: commas and quotes in the names, a comment of two
// lines, typed on the entry screen, saved to a file and loaded back, come back as typed. The
// file's name is taken with Enter.
TEST_F(WorklistDisplayPanelsTest, WhatTheEntryTakesTheFileKeeps)
{
    frmWorklistEntry &s = OpenScreen();
    EnterPatient(QStringLiteral("5"), QStringLiteral("A5"), QStringLiteral("Doe, Jr"),
                 QStringLiteral("\"Ann\", Mary"));
    TypeInto(s.txtPatientPhysician, QStringLiteral("Dr Who, PhD"));
    TypeInto(s.txtPatientComments, QStringLiteral("fasting,"));
    PressKey(s.txtPatientComments, Qt::Key_Return);
    TypeText(s.txtPatientComments, QStringLiteral("then \"STAT\""));
    Press(s.SScmdSave);
    ASSERT_EQ(EntryCount(WorklistKind::Patient), 1);
    const QString typed = StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient));
    ASSERT_EQ(typed, QStringLiteral("5|1|A5|Doe, Jr|\"Ann\", Mary||0||Dr Who, PhD|"
                                    "fasting,\nthen \"STAT\""));

    frmWorklistDisplay &display = OpenDisplay();
    const auto nameAndEnter = [&display](const QString &sName) {
        Focus(display.txtFileName);
        TypeText(display.txtFileName, sName);
        PressKey(display.txtFileName, Qt::Key_Return);
        DrainEvents();
    };
    OpenFilePanel(display.SScmdSave);
    nameAndEnter(QStringLiteral("names"));
    EXPECT_EQ(OpenMessageText(),
              Text(5953).arg(QDir::toNativeSeparators(FilePath(QStringLiteral("names.txt")))));
    Answer(MsgAnswer::OK);
    const QByteArray saved = ReadFile(QStringLiteral("names.txt"));
    EXPECT_TRUE(saved.contains("1,5,1,A5,\"Doe, Jr\",\"\"\"Ann\"\", Mary\","))
        << saved.toStdString();

    SqlQuery(database(), QStringLiteral("DELETE FROM Worklist")).exec();
    OpenFilePanel(display.SScmdImport);
    nameAndEnter(QStringLiteral("names"));
    EXPECT_EQ(OpenMessage(), nullptr) << OpenMessageText().toStdString();
    ASSERT_EQ(EntryCount(WorklistKind::Patient), 1);
    EXPECT_EQ(StoredText(WorklistKind::Patient, LastKey(WorklistKind::Patient)), typed);
}

TEST_F(WorklistDisplayPanelsTest, AValueTheFileCannotCarryIsRefusedNamingTheEntry)
{
    StorePatient(1, QStringLiteral("C1"), QString::fromUtf8("Жанна"));
    frmWorklistDisplay &display = OpenDisplay();
    OpenFilePanel(display.SScmdSave);
    SaveOrImport(QStringLiteral("refused"));
    EXPECT_TRUE(OpenMessageText().startsWith(Text(2472)));
    Answer(MsgAnswer::OK);
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("refused.txt"))));
    EXPECT_TRUE(display.SSpnlImportExport.Visible());
}

TEST_F(WorklistDisplayPanelsTest, VolumesComingAndGoingSwitchEjectAndResetTheFilePanel)
{
    frmWorklistDisplay &display = OpenDisplay();
    OpenFilePanel(display.SScmdImport);
    display.txtFileName.setText(QStringLiteral("typed"));
    emit display.SysInfo1.DeviceArrival(3, 0, QStringLiteral("/media/other"), 0);
    EXPECT_EQ(OpenMessage(), nullptr);

    m_volumes->mounted.append(
        {QStringLiteral("/media/op/STICK"), QStringLiteral("STICK"), true, true});
    emit display.SysInfo1.DeviceArrival(SysInfo::VolumeDeviceType, 0,
                                        QStringLiteral("/media/op/STICK"), 0);
    EXPECT_EQ(OpenMessageText(), Text(1474) + QStringLiteral(" /media/op/STICK"));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(display.drvList.ListCount(), 2);
    EXPECT_TRUE(display.SScmdEjectUSB.Enabled());
    EXPECT_FALSE(WidgetOf(display.SScmdEjectUSB)->isEnabled())
        << "drawn disabled while the file panel holds the screen";
    EXPECT_TRUE(DefaultInstance<frmToolBar>().mnuEjectUSB.Enabled());

    m_volumes->mounted.removeLast();
    emit display.SysInfo1.DeviceRemoveComplete(SysInfo::VolumeDeviceType, 0,
                                               QStringLiteral("/media/op/STICK"), 0);
    EXPECT_TRUE(display.txtFileName.Text().isEmpty());
    EXPECT_EQ(display.drvList.ListCount(), 1);
    EXPECT_EQ(display.drvList.Drive(), QStringLiteral("/"));
}

// A drive whose medium is missing cannot be opened: the operator is told, and the lists go back
// to the drive of the current directory.
TEST_F(WorklistDisplayPanelsTest, ADriveWithoutMediumIsReportedAndTheListsGoBack)
{
    m_volumes->mounted.append(
        {QStringLiteral("/media/op/EMPTY"), QStringLiteral("EMPTY"), true, false});
    frmWorklistDisplay &display = OpenDisplay();
    display.drvList.Refresh();
    OpenFilePanel(display.SScmdImport);
    display.drvList.setDrive(QStringLiteral("/media/op/EMPTY"));
    DrainEvents();
    EXPECT_EQ(OpenMessageText(), Text(409) + QStringLiteral(" /media/op/EMPTY."));
    Answer(MsgAnswer::OK);
    EXPECT_EQ(display.drvList.Drive(), QStringLiteral("/"));
    EXPECT_EQ(display.DirList.Path(), QStringLiteral("/"));
}

} // namespace
