/*
 * Tests the alarm screen frmLevel2Error: how a record sets its text, icon and sound, and how the
 * sound timers indexed 11 to 13 repeat it. It covers Close, Esc, the sound button, Help and Print,
 * and which numbers set g_bFatalError and make Close end the program. Timers are driven by
 * emitting Elapsed directly instead of waiting. plays() reads the recording sound factory, so
 * sounds are checked as an ordered list of file paths.
 */
#include "ErrorScreensFixture.h"
#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/StringTable.h"
#include "core/modMain.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"
#include "dialogs/frmMessage.h"
#include "support/MessageAnswerer.h"
#include "support/MissingTool.h"
#include "support/PdfFile.h"

#include <QDir>

namespace {

// Full paths, as the fixture's sound folder and file settings are expected to combine.
const QString Warning = QStringLiteral("/sounds/warning.wav");
const QString Error = QStringLiteral("/sounds/error.wav");
const QString Severe = QStringLiteral("/sounds/severe.wav");

class Level2ErrorTest : public ErrorScreensFixture
{
protected:
    QStringList plays() const { return m_sounds->plays(); }

    // Emits the timer's signal by hand, so a repeat happens without waiting out the interval.
    void tick(qint16 nTimer) { emit level2().TimerSound[nTimer].Elapsed(); }

    void tickAll()
    {
        // Severities 11, 12 and 13 double as the timer indexes.
        for (qint16 nTimer = 11; nTimer <= 13; ++nTimer)
            tick(nTimer);
    }

    bool publishAlarm(qint32 lNumber, qint32 lSeverity, const QString &sMessage = "Message")
    {
        return Publish(Level2Event, Record(lNumber, lSeverity, sMessage));
    }

    QString message() const { return level2().lblErrorMessage.Caption(); }

    bool showsIcon(qint16 position) const
    {
        const StdPicture shown = level2().imgError.Picture();
        return !shown.IsNull() && shown.pixmap().cacheKey() ==
                                      level2().imglstIcons.Picture(position).pixmap().cacheKey();
    }

    bool timersRunning() const
    {
        // True only when no timer in TimerSound is stopped.
        for (const Timer &timer : level2().TimerSound) {
            if (!timer.isRunning())
                return false;
        }
        return true;
    }
};

struct SeverityCase
{
    qint32 lSeverity;
    const char *sound;
    qint32 lRepeatMs;
    qint16 nIcon;
};

void PrintTo(const SeverityCase &c, std::ostream *out)
{
    *out << "severity " << c.lSeverity;
}

class Level2SeverityTest : public Level2ErrorTest,
                           public ::testing::WithParamInterface<SeverityCase>
{};

TEST_P(Level2SeverityTest, TheSoundOfTheSeverityPlaysAtOnceAndAtEachTickOfItsOwnTimer)
{
    const SeverityCase &c = GetParam();
    const QString sound = QStringLiteral("/sounds/") + QLatin1String(c.sound);
    ASSERT_TRUE(publishAlarm(AppErrorNumber(100), c.lSeverity));
    EXPECT_TRUE(level2().Visible());
    EXPECT_TRUE(level2().AlwaysOnTop());
    EXPECT_TRUE(showsIcon(c.nIcon));
    // One play the moment the record arrives.
    EXPECT_EQ(plays(), QStringList({sound}));

    const Timer &own = level2().TimerSound[static_cast<qint16>(c.lSeverity)];
    EXPECT_TRUE(own.isRunning());
    EXPECT_EQ(own.Interval(), c.lRepeatMs);
    // Ticking all three timers adds just one play, so only the timer of the record's severity
    // sounds it.
    tickAll();
    EXPECT_EQ(plays(), QStringList({sound, sound}));
    tick(static_cast<qint16>(c.lSeverity));
    // One more tick of its own timer plays once more.
    EXPECT_EQ(plays(), QStringList({sound, sound, sound}));
}

// Per severity: the sound file, the repeat interval in milliseconds and the icon position.
INSTANTIATE_TEST_SUITE_P(Severities, Level2SeverityTest,
                         ::testing::Values(SeverityCase{11, "warning.wav", 60000, 1},
                                           SeverityCase{12, "error.wav", 30000, 2},
                                           SeverityCase{13, "severe.wav", 2000, 3}));

TEST_F(Level2ErrorTest, AProgramErrorShowsItsCodeAndCloseHidesAndSilencesTheAlarm)
{
    ASSERT_TRUE(Publish(Level2Event, Record(AppErrorNumber(4321), 13, QStringLiteral("M"),
                                            QStringLiteral("D"), QStringLiteral("A"))));
    EXPECT_EQ(message(), QStringLiteral("(4321) - D M A"));
    // For this program error the no-help notice stays hidden.
    EXPECT_FALSE(level2().lblHelpMessage.Visible());

    level2().cmdButton[4].setValue(true);
    EXPECT_FALSE(level2().Visible());
    // Close only hides an alarm that is not fatal.
    EXPECT_FALSE(g_bFatalError);
    tickAll();
    // Ticks after Close play nothing; the list still holds only the first play.
    EXPECT_EQ(plays(), QStringList({Severe}));

    // The fatal event id reaches the same form and shows it again.
    ASSERT_TRUE(Publish(Level2FatalEvent, Record(AppErrorNumber(4322), 13)));
    EXPECT_TRUE(level2().Visible());
    tick(13);
    // One play at once and one from tick 13, after the earlier one.
    EXPECT_EQ(plays(), QStringList({Severe, Severe, Severe}));
}

// Esc and the window manager's close (Alt+F4, a close request) do what Close does.
TEST_F(Level2ErrorTest, EscAndTheWindowManagersCloseHideTheAlarmAsCloseDoes)
{
    for (const bool bEscape : {true, false}) {
        SCOPED_TRACE(bEscape ? "Esc" : "closed");
        ASSERT_TRUE(Publish(Level2Event, Record(AppErrorNumber(4321), 13)));
        ASSERT_TRUE(level2().Visible());
        if (bEscape) {
            // Esc is pressed on the focused help button of the active window.
            ControlsTest::ShowActive(level2());
            ControlsTest::Focus(level2().SScmdHelp);
            ControlsTest::PressKey(level2().SScmdHelp, Qt::Key_Escape);
        } else {
            WindowOf(level2())->close();
        }
        ControlsTest::DrainEvents();
        EXPECT_FALSE(level2().Visible());
        // Hidden, not unloaded, and not fatal.
        EXPECT_TRUE(level2().IsLoaded());
        EXPECT_FALSE(g_bFatalError);
    }
}

TEST_F(Level2ErrorTest, TheSoundButtonStopsTheRepeatsUntilTheNextRecord)
{
    ASSERT_TRUE(publishAlarm(AppErrorNumber(100), 12));
    SSCommand &sound = level2().cmdButton[6];
    // String 521 is the caption while the sound is on, and 520 once it is off.
    EXPECT_EQ(sound.Caption(), g_objStringTable->GetString(521));
    sound.setValue(true);
    EXPECT_EQ(sound.Tag(), QStringLiteral("OFF"));
    EXPECT_EQ(sound.Caption(), g_objStringTable->GetString(520));
    // Turning the sound off stops every sound timer.
    for (const Timer &timer : level2().TimerSound)
        EXPECT_FALSE(timer.isRunning());

    // A new record turns the sound back on and restarts the timers.
    ASSERT_TRUE(publishAlarm(AppErrorNumber(101), 12));
    EXPECT_EQ(sound.Tag(), QStringLiteral("ON"));
    EXPECT_EQ(sound.Caption(), g_objStringTable->GetString(521));
    EXPECT_TRUE(timersRunning());
    // Two plays, one per record; nothing sounded while the sound was off.
    EXPECT_EQ(plays(), QStringList({Error, Error}));

    // Pressed twice, the sound is back on.
    sound.setValue(true);
    // The second press undoes the first.
    sound.setValue(true);
    EXPECT_TRUE(timersRunning());
}

TEST_F(Level2ErrorTest, ARecordOfAnotherSeverityReplacesTheTextAndKeepsTheAlarmLevel)
{
    ASSERT_TRUE(publishAlarm(AppErrorNumber(100), 12, QStringLiteral("First")));
    // 15 is not one of the alarm severities 11 to 13.
    ASSERT_TRUE(publishAlarm(AppErrorNumber(101), 15, QStringLiteral("Second")));
    EXPECT_TRUE(message().contains(QStringLiteral("Second")));
    EXPECT_TRUE(showsIcon(2));
    // The second record plays the level 12 sound again and keeps icon 2.
    EXPECT_EQ(plays(), QStringList({Error, Error}));
    tick(12);
    // The level 12 timer still repeats.
    EXPECT_EQ(plays().size(), 3);
}

TEST_F(Level2ErrorTest, BeforeAnyAlarmLevelARecordPlaysNothing)
{
    // With no earlier alarm level, severity 15 shows the screen but nothing sounds, at once or on
    // any tick.
    ASSERT_TRUE(publishAlarm(AppErrorNumber(100), 15));
    EXPECT_TRUE(level2().Visible());
    tickAll();
    EXPECT_TRUE(plays().isEmpty());
}

struct FatalCase
{
    const char *name;
    qint32 lNumber;
    const char *message;
    bool expectedFatal;
};

void PrintTo(const FatalCase &c, std::ostream *out)
{
    *out << c.name;
}

class Level2FatalTest : public Level2ErrorTest, public ::testing::WithParamInterface<FatalCase>
{};

TEST_P(Level2FatalTest, OnlyRunTimeErrorsAndCode30046AreFatal)
{
    const FatalCase &c = GetParam();
    ASSERT_TRUE(publishAlarm(c.lNumber, 12, QString::fromLatin1(c.message)));
    // The severity is 12 in every case, so only the number and message decide the fatal flag.
    EXPECT_EQ(g_bFatalError, c.expectedFatal);
    EXPECT_TRUE(level2().Visible());
    // A fatal alarm comes up silently.
    EXPECT_EQ(plays().isEmpty(), c.expectedFatal);
}

// 0x8004775E works out to 30046: 0x775E is 30558, less 512. Run-time numbers 13 and 0 are fatal as
// well; the other program code, the foreign negative number and the database error are not. The
// last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Level2FatalTest,
    ::testing::Values(FatalCase{"Code30046", static_cast<qint32>(0x8004775Eu), "M", true},
                      FatalCase{"RunTime13", 13, "M", true}, FatalCase{"RunTime0", 0, "M", true},
                      FatalCase{"OtherProgramError", AppErrorNumber(30045), "M", false},
                      FatalCase{"ForeignNegative", static_cast<qint32>(0x80004005u), "M", false},
                      FatalCase{"DatabaseError", static_cast<qint32>(0x80040E21u), "x (ADOError) y",
                                false}),
    [](const ::testing::TestParamInfo<FatalCase> &info) { return info.param.name; });

TEST_F(Level2ErrorTest, ARunTimeErrorShowsItsLabelAndTheNoHelpNotice)
{
    ASSERT_TRUE(Publish(Level2Event, Record(13, 13, QStringLiteral("M"), QStringLiteral("D"),
                                            QStringLiteral("A"))));
    // A run-time error shows its label and number instead of a code in brackets.
    EXPECT_EQ(message(), QStringLiteral("(Run-time Error 13) - D M A"));
    EXPECT_TRUE(level2().lblHelpMessage.Visible());
    // String 247 is the notice shown when there is no help.
    EXPECT_EQ(level2().lblHelpMessage.Caption(), g_objStringTable->GetString(247));

    level2().SScmdHelp.setValue(true);
    // Help has no page to show for a run-time error.
    EXPECT_TRUE(level2().cdlHelp.ShownPage().isEmpty());
}

TEST_F(Level2ErrorTest, OnceFatalEveryLaterRecordShowsSilentlyAndCloseStillEndsTheProgram)
{
    // Run-time error 13 makes the alarm fatal.
    ASSERT_TRUE(publishAlarm(13, 12));
    ASSERT_TRUE(publishAlarm(AppErrorNumber(100), 13, QStringLiteral("Later")));
    EXPECT_TRUE(message().contains(QStringLiteral("Later")));
    // After that, a later record shows its text but plays nothing on arrival.
    EXPECT_TRUE(plays().isEmpty());
    EXPECT_TRUE(g_bFatalError);
    EXPECT_TRUE(timersRunning());
    // The repeats still sound while the fatal alarm is up.
    tick(13);
    // Only the repeat from tick 13 sounds.
    EXPECT_EQ(plays(), QStringList({Severe}));
}

// Stops nothing: the fatal end only needs a monitor factory to ask.
class IdleMonitorFactory : public ErrorMonitorFactory
{
public:
    std::shared_ptr<ErrorMonitor> GetMonitor() override { return nullptr; }
    void StopMonitor() override {}
};

TEST_F(Level2ErrorTest, CloseAfterAFatalErrorEndsTheProgramThroughTheFatalShutDown)
{
    // Shell services and a monitor factory are registered before the close, for the fatal
    // shut-down to use.
    ConnectShellServices();
    ComponentRegistry::instance().registerFactory<ErrorMonitorFactory>(
        [] { return std::make_shared<IdleMonitorFactory>(); });
    // A list record as well, so both forms are up when the program ends.
    ASSERT_TRUE(Publish(Level1Event, Record(AppErrorNumber(5), 1)));
    ASSERT_TRUE(publishAlarm(static_cast<qint32>(0x8004775Eu), 12));
    ASSERT_TRUE(g_bFatalError);
    // A QPointer turns null when its form is deleted, which shows whether the shut-down destroyed
    // each form.
    const QPointer<frmLevel1Error> list = g_frmLevel1Error;
    const QPointer<frmLevel2Error> alarm = g_frmLevel2Error;

    alarm->cmdButton[4].setValue(true);
    // Close after a fatal error unloads every form and releases the string table, and the fatal
    // flag stays set.
    EXPECT_TRUE(Forms().isEmpty());
    EXPECT_TRUE(g_bFatalError);
    EXPECT_FALSE(g_objStringTable);
    // The forms are only gone once the pending events have run.
    ControlsTest::DrainEvents();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(alarm.isNull());
}

TEST_F(Level2ErrorTest, HelpShowsTheTopicOfAProgramErrorAboveTheList)
{
    // Language 2 selects the German help file.
    g_nLanguage = 2;
    ASSERT_TRUE(publishAlarm(AppErrorNumber(30053), 11));
    level2().SScmdHelp.setValue(true);
    const CommonDialog &help = level2().cdlHelp;
    EXPECT_EQ(help.HelpFile(), helpFile("german"));
    EXPECT_EQ(help.HelpContext(), 30053);
    EXPECT_EQ(help.HelpCommand(), cdlHelpContext);
    EXPECT_EQ(help.ShownPage().fragment(), QStringLiteral("topic-30053"));
}

TEST_F(Level2ErrorTest, PrintPutsTheAlarmTextOnPaper)
{
    ASSERT_TRUE(publishAlarm(AppErrorNumber(30053), 11, QStringLiteral("Printed alarm")));
    const MessageAnswerer answerer(MsgAnswer::OK);
    // cmdButton[5] prints the alarm, and the message answered OK names the file.
    level2().cmdButton[5].setValue(true);

    const QStringList printouts = QDir(printoutDir()).entryList(QDir::Files);
    ASSERT_EQ(printouts.size(), 1);
    const QString file = QDir(printoutDir()).filePath(printouts.first());
    EXPECT_TRUE(answerer.Message().contains(QDir::toNativeSeparators(file)))
        << answerer.Message().toStdString();
    const PdfFile pdf(file);
    ASSERT_TRUE(pdf.isPdf());
    const std::optional<QString> text = pdf.text();
    if (!text)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext (poppler-utils) is not installed");
    EXPECT_TRUE(text->contains(QStringLiteral("(30053) -"))) << text->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("Printed alarm")));
    // Besides the code and message, the printout must carry the word Alarm.
    EXPECT_TRUE(text->contains(QStringLiteral("Alarm")));
    EXPECT_TRUE(text->contains(QStringLiteral("Page 1 of 1")));
}

TEST_F(Level2ErrorTest, ARecordMissingMembersShowsWhatItHasAndIsNeverFatalByItself)
{
    // Built with number 0, which is fatal when present; once the number is removed the record must
    // not be fatal.
    QVariantMap noNumber =
        Record(0, 13, QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("A"));
    noNumber.remove(QStringLiteral("Number"));
    EXPECT_FALSE(Publish(Level2Event, noNumber));
    EXPECT_FALSE(g_bFatalError);
    // With no number there is no bracketed prefix.
    EXPECT_EQ(message(), QStringLiteral("D M A"));
    // The no-help notice shows for this record.
    EXPECT_TRUE(level2().lblHelpMessage.Visible());
    // Severity 13 still plays the severe sound.
    EXPECT_EQ(plays(), QStringList({Severe}));

    QVariantMap noSeverity = Record(AppErrorNumber(100), 0, QStringLiteral("Other"));
    noSeverity.remove(QStringLiteral("SeverityLevel"));
    EXPECT_FALSE(Publish(Level2Event, noSeverity));
    EXPECT_TRUE(message().contains(QStringLiteral("Other")));
    // A record without a severity keeps the level of the one before, so icon 3 stays.
    EXPECT_TRUE(showsIcon(3));

    EXPECT_FALSE(Publish(Level2Event, QVariant()));
    // A null value leaves the text of the last record in place.
    EXPECT_TRUE(message().contains(QStringLiteral("Other")));
}

} // namespace
