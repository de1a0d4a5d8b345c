// The whole program, as it starts, walked by a seeded operator who does not know it (see
// ScreenWalker): offscreen, on a new database in the test's own data folder, the simulated
// instrument running whatever the walk puts on the worklist without waiting; now and then the
// operator stays on worklist entry while the instrument runs the patients just added, then
// browses. On a display of its own (walk_tests_openbox) the desktop acts too: the window
// manager's close, minimise and maximise, and keys typed through the X server. After every
// action the program must still run, no run-time error may have been reported (fatal or not,
// nor one escaping a handler), and no screen may stay disabled without a dialog or question in
// front of it to answer; at the end the database passes its integrity check.
//
// Each run takes a new seed and prints it with a failure; TESSARYN_FUZZ_SEED, as for the fuzz
// runs, and TESSARYN_WALK_STEPS repeat a run or make it longer.
#include "ProgramStart.h"
#include "ScreenWalker.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/EventLog.h"
#include "components/MainErrors.h"
#include "components/OperatorAccounts.h"
#include "components/QCEntryErrors.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "components/StoreErrors.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/EventWait.h"
#include "platform/controls/FormActivation.h"
#include "platform/controls/HandlerErrors.h"
#include "platform/controls/Printer.h"
#include "platform/controls/TextBox.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "qc/frmControlEntry.h"
#include "results/frmReviewResults.h"
#include "service/frmDiagnostics.h"
#include "session/SessionObjects.h"
#include "support/AppFixture.h"
#include "support/DialogDriver.h"
#include "support/FakeSoundPlayerFactory.h"
#include "support/InputMutator.h"
#include "support/XWindowStack.h"
#include "worklist/frmWorklistDisplay.h"
#include "worklist/frmWorklistEntry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlQuery>
#include <array>
#include <iostream>
#include <limits>

using namespace ControlsTest;

namespace {

constexpr qint64 DefaultSteps = 1500;
constexpr qint16 StartedCup = 12;
// The cups of the patients the walk adds and lets the instrument run while worklist entry
// browses, and how often it does so.
constexpr std::array<qint16, 2> RunAwayCups = {30, 31};
constexpr double RunAwayChance = 0.02;
// How long the instrument, which does not wait, may take to run them.
constexpr qint64 RunAwayMilliseconds = 10000;
// Each end of a session runs the backup, whose progress panel pauses for seconds.
constexpr qint64 StepsPerSessionEnd = 400;
// The program's short pauses (a refused bar code shown, a worklist file being read) are kept,
// shortened: the walk acts during them all the same.
constexpr qint64 ShortPauseMilliseconds = 20;
// A window manager that acts later than usual (a loaded machine) before the windows count as
// wrong.
constexpr qint64 WindowManagerGraceMilliseconds = 500;

const WalkSecrets Secrets{QStringLiteral("WALKER"), QStringLiteral("walk-pass-1"),
                          QStringLiteral("PLOVERS"), QStringLiteral("M4TVAL")};

// A run-time error as the session's log keeps it: a run-time number, a screen's report of one,
// a fatal alarm, or a record object used where it stands on no row, closed, or with a recordset
// it does not have, which only a fault of the program does.
bool IsRunTimeError(const SessionEventRecord &record)
{
    return record.Number > 0 || record.Fatal || record.Number == MainError::ScreenRunTimeError ||
           record.Number == QCEntryError::ScreenRunTimeError ||
           record.Number == StoreError::NoCurrentRow || record.Number == StoreError::NotOpen ||
           record.Number == StoreError::UnknownRecordset;
}

// A picker, panel or question panel belongs to the state that opened it: on view after that
// state has ended, its answer would act on another. Each is known to be of an ended state by
// what its state holds on the screen while it lasts: an action panel drawn inset on control
// entry, the frame a panel keeps disabled, the buttons the kits' questions disable.
QString EndedStateOnView()
{
    QStringList ended;
    const auto check = [&ended](const Form &form, std::initializer_list<const Control *> panels,
                                bool bStateLasts) {
        for (const Control *panel : panels) {
            if (panel->Visible() && panel->Enabled() && !bStateLasts)
                ended.append(form.Name() + QLatin1Char('.') + panel->Name());
        }
    };
    for (const Form *form : Forms()) {
        if (const auto *qc = qobject_cast<const frmControlEntry *>(form)) {
            bool bAction = false;
            for (const SSPanel &panel : qc->SSpnlAction)
                bAction = bAction || panel.BevelOuter() == ssInsetBevel;
            check(*qc, {&qc->SSpnlControlLevel, &qc->SSpnlControlTest, &qc->KrovelCalendar1},
                  bAction);
        } else if (const auto *entry = qobject_cast<const frmWorklistEntry *>(form)) {
            check(*entry,
                  {&entry->SSpnlDupSampleCupRecs, &entry->SSpnlFoundRes, &entry->KrovelCalendar1},
                  !entry->fraContainer.Enabled());
        } else if (const auto *display = qobject_cast<const frmWorklistDisplay *>(form)) {
            check(*display, {&display->SSpnlCupNumber, &display->SSpnlImportExport},
                  !display->FraContainer.Enabled());
        } else if (const auto *review = qobject_cast<const frmReviewResults *>(form)) {
            check(*review, {&review->SSpnlFoundRes}, !review->fraContainer.Enabled());
        } else if (const auto *kits = qobject_cast<const frmKits *>(form)) {
            check(*kits, {&kits->SSPanelKitLot, &kits->SSPanelOverwrite},
                  !kits->SSCmdAdd.Enabled());
        }
    }
    if (ended.isEmpty())
        return {};
    return QStringLiteral("on view with the state that opened it ended: ") +
           ended.join(QLatin1String(", "));
}

// What the test's keys and clicks say when a screen lets one pass, as screens do with most, and
// what the offscreen platform says it cannot do with windows.
class QuietWalkChatter
{
public:
    QuietWalkChatter() { s_previous = qInstallMessageHandler(&filter); }
    ~QuietWalkChatter() { qInstallMessageHandler(s_previous); }
    QuietWalkChatter(const QuietWalkChatter &) = delete;
    QuietWalkChatter &operator=(const QuietWalkChatter &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (text == QLatin1String("Keyboard event not accepted by receiving widget") ||
            (text.startsWith(QLatin1String("Mouse event \"")) &&
             text.endsWith(QLatin1String("not accepted by receiving widget"))) ||
            text.startsWith(QLatin1String("This plugin does not support ")))
            return;
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline QtMessageHandler s_previous = nullptr;
};

// The system's log as the program writes it while no session runs: "number source".
class RecordingEventLog final : public EventLog
{
public:
    void WriteError(const QString &sText) override { entries.append(sText); }
    QStringList entries;
};

class ScreenWalkTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_quietChatter = std::make_unique<QuietWalkChatter>();
        m_previousFolder = QDir::currentPath();
        // The worklist's file panel opens on the current folder: the walk's files stay here.
        QDir().mkpath(tempPath(QStringLiteral("files")));
        QDir::setCurrent(tempPath(QStringLiteral("files")));
    }

    // The program's end as the walk leaves it, a session or the service mode included. Nothing
    // of it may still hold the database then: whatever did would end at the process's end, after
    // QtSql's connections.
    void TearDown() override
    {
        for (Form *form : Forms())
            form->Unload();
        try {
            ShutDown();
        } catch (const ComError &) {
            // What could not end is reported by the walk's own checks.
        }
        ReleaseSessionObjects();
        DrainEvents();
        HandlerErrors::SetSink(m_programSink);
        const std::weak_ptr<Database> database = CurrentDatabase();
        SetCurrentDatabase(nullptr);
        ComponentRegistry::instance().clear();
        EXPECT_TRUE(database.expired()) << "something of the program still holds the database";
        g_bFatalError = false;
        QDir::setCurrent(m_previousFolder);
        m_quietChatter.reset();
        AppFixture::TearDown();
    }

    // What the program needs around it here: the simulated instrument at its speed that does not
    // wait, an operator to log in, printouts into files, alarms without sound, the system's log
    // and the errors that escape a handler observed.
    void PrepareProgram()
    {
        New<Registry>()->Save(Settings::SimulatorSpeed, QStringLiteral("NoWait"));
        New<OperatorAccounts>()->AddOperator(Secrets.userID, Secrets.password);
        Printer::setSystemPrinterAllowed(false);
        ComponentRegistry &registry = ComponentRegistry::instance();
        registry.registerFactory<SoundPlayerFactory>(
            [] { return std::make_shared<FakeSoundPlayerFactory>(); });
        registry.registerFactory<EventLog>([log = m_eventLog] { return log; });
        m_programSink = HandlerErrors::SetSink({});
        HandlerErrors::SetSink(
            [this](const ComError &error, const QString &screen, const QString &procedure) {
                m_escaped.append(QStringLiteral("%1 %2 in %3::%4: %5")
                                     .arg(error.number())
                                     .arg(error.source(), screen, procedure, error.description()));
                if (m_programSink)
                    m_programSink(error, screen, procedure);
            });
    }

    void ShortenPauses()
    {
        for (Form *form : Forms()) {
            if (auto *kits = qobject_cast<frmKits *>(form))
                kits->setRefusalWait([](qint16) { WaitHandlingEvents(ShortPauseMilliseconds); });
            else if (auto *display = qobject_cast<frmWorklistDisplay *>(form))
                display->setPause([](qint16) { WaitHandlingEvents(ShortPauseMilliseconds); });
        }
    }

    // What must hold after every action; a failure names what broke.
    QString Broken()
    {
        QString windows = WindowsBroken();
        // On a display the window manager acts in its own time (its close of a question, a
        // restack), later still on a loaded machine: windows that look wrong are read again,
        // all of them, once it has had the time to act.
        if (!windows.isEmpty() && XWindowStack::Available()) {
            WaitHandlingEvents(WindowManagerGraceMilliseconds);
            XWindowStack::Settle();
            windows = WindowsBroken();
        }
        if (!windows.isEmpty())
            return windows;
        if (const QString ended = EndedStateOnView(); !ended.isEmpty())
            return ended;
        if (g_bFatalError)
            return QStringLiteral("a fatal alarm is up");
        if (!m_escaped.isEmpty())
            return QStringLiteral("an error escaped a handler: ") +
                   m_escaped.join(QLatin1String("; "));
        for (const SessionEventRecord &record : New<SessionEventStore>()->EventsFrom(
                 m_nextEventID, std::numeric_limits<qint64>::max())) {
            m_nextEventID = record.ID + 1;
            if (IsRunTimeError(record))
                return QStringLiteral("run-time error reported: %1 at %2 (%3)")
                    .arg(record.Number)
                    .arg(record.Source, record.AdditionalString);
            m_otherReports.insert(QStringLiteral("%1 %2").arg(record.Code).arg(record.Message));
        }
        for (; m_eventLogRead < m_eventLog->entries.size(); ++m_eventLogRead) {
            const QString entry = m_eventLog->entries.at(m_eventLogRead);
            if (entry.section(QLatin1Char(' '), 0, 0).toLongLong() > 0)
                return QStringLiteral("run-time error written to the system's log: ") + entry;
        }
        return {};
    }

    // The windows on view as they stand at one moment, no event handled while they are read: the
    // program runs, no screen is held disabled with no dialog in front of it, none takes input
    // beneath a question, and the dialog that holds the screens is the front window.
    QString WindowsBroken()
    {
        QStringList shown;
        QStringList disabled;
        bool bDialogInFront = QApplication::activeModalWidget() != nullptr;
        for (const Form *form : Forms()) {
            const QWidget *window = WindowOf(*form);
            if (!window || !window->isVisible())
                continue;
            shown.append(form->Name());
            if (!window->isEnabled())
                disabled.append(form->Name());
            else if (!IsMainScreen(form->Name()))
                bDialogInFront = true;
        }
        m_visited.unite(QSet<QString>(shown.cbegin(), shown.cend()));
        if (shown.isEmpty())
            return QStringLiteral("the program ended: no screen is on view");
        if (!disabled.isEmpty() && !bDialogInFront)
            return QStringLiteral("%1 disabled with no dialog or question in front (on view: %2)")
                .arg(disabled.join(QLatin1String(", ")), shown.join(QLatin1String(", ")));
        const QString beneath = TakingInputBeneathAQuestion();
        if (!beneath.isEmpty())
            return beneath;
        if (!disabled.isEmpty()) {
            const QString covered = FrontWindowNotADialog();
            if (!covered.isEmpty())
                return QStringLiteral("%1 disabled, and %2").arg(disabled.join(", "), covered);
        }
        return {};
    }

    // The walk begins on a path that once ended the session: the operator logs in, opens the
    // worklist, types the cup of a patient entry the instrument has started into a new panel,
    // leaves the box, and chooses that entry in the list of the entries on the cup.
    void ChooseAStartedEntryFromTheCupList(ScreenWalker &walker)
    {
        walker.Do(QStringLiteral("log in"), [] {
            ClickOn(DefaultInstance<frmStartup>().SScmdMain[frmStartup::RunStandard]);
            frmLogin *box = LastShownForm<frmLogin>();
            if (!box)
                return;
            Focus(box->txtUserID);
            TypeText(box->txtUserID, Secrets.userID);
            Focus(box->txtPassword);
            TypeText(box->txtPassword, Secrets.password);
            ClickOn(box->SScmdAction[0]);
        });
        if (New<Session>()->Mode() == Session::NoSession)
            return;
        // Written in one go, with no event between: the instrument never takes it up again.
        const auto patient = New<CollabFactory>()->GetPatWLCollab();
        patient->AddNew();
        patient->SetSampleCupNum(StartedCup);
        patient->SetAccNum(QStringLiteral("AB12"));
        patient->Update();
        SqlQuery(*CurrentDatabase(), QStringLiteral("UPDATE Worklist SET Worklist_SampleStatus = 2"
                                                    " WHERE Worklist_ID = :id"))
            .bind(QStringLiteral(":id"), patient->PrimaryKey())
            .exec();
        walker.Do(QStringLiteral("the worklist opened, the started entry's cup typed into a new "
                                 "panel and left with Tab"),
                  [] {
                      ClickOn(
                          DefaultInstance<frmToolBar>().SScmdToolBar[frmToolBar::WorklistButton]);
                      frmWorklistEntry &entry = DefaultInstance<frmWorklistEntry>();
                      ClickOn(entry.SSCmdAdd);
                      ClickOn(entry.txtPatientCupNum);
                      TypeText(entry.txtPatientCupNum, QString::number(StartedCup));
                      // On the box itself: on a display the window manager may not have given
                      // the window the keyboard yet.
                      PressKey(entry.txtPatientCupNum, Qt::Key_Tab);
                      DrainEvents();
                  });
        walker.Do(QStringLiteral("the started entry chosen in the list and OK pressed"), [] {
            frmWorklistEntry &entry = DefaultInstance<frmWorklistEntry>();
            if (!entry.SSpnlDupSampleCupRecs.Visible())
                return;
            ClickListRow(entry.lstvDupSampleCupRecs, 1);
            ClickOn(entry.SScmdDSCROK);
        });
    }

    // Now and then the operator adds patients on cups 30 and 31 on worklist entry and stays on the
    // screen while the instrument runs them and they leave the worklist, then browses back and on
    // from where the screen stood.
    static void BrowseWhileTheWorklistRunsAway(ScreenWalker &walker)
    {
        walker.AddOccasional(
            QStringLiteral("patients on cups 30 and 31 added on worklist entry, run by the "
                           "instrument meanwhile, then Previous and Next"),
            RunAwayChance, [] { return TakesInput(DefaultInstance<frmWorklistEntry>().SSCmdAdd); },
            [] {
                frmWorklistEntry &entry = DefaultInstance<frmWorklistEntry>();
                ClickOn(entry.SScmdChoice[0]);
                for (const qint16 cup : RunAwayCups) {
                    if (!TakesInput(entry.SSCmdAdd))
                        return;
                    ClickOn(entry.SSCmdAdd);
                    for (const auto &[box, text] :
                         {std::pair<TextBox *, QString>{&entry.txtPatientCupNum,
                                                        QString::number(cup)},
                          {&entry.txtPatientAccession, QStringLiteral("RUN%1").arg(cup)}}) {
                        if (!TakesInput(*box))
                            return;
                        ClickOn(*box);
                        box->setSelStart(0);
                        box->setSelLength(static_cast<qint32>(box->Text().size()));
                        TypeText(*box, text);
                    }
                    if (!TakesInput(entry.SScmdSave))
                        return;
                    ClickOn(entry.SScmdSave);
                }
                WaitUntilRunAway();
                for (SSCommand *button : {&entry.SScmdPrevious, &entry.SScmdNext}) {
                    if (TakesInput(*button))
                        ClickOn(*button);
                }
            });
    }

    // On view and enabled along its window, with no question in front of it.
    static bool TakesInput(const Control &control)
    {
        const QWidget *widget = WidgetOf(control);
        return widget && widget->isVisible() && widget->isEnabled() &&
               widget->window()->isEnabled() && !QApplication::activeModalWidget() &&
               !OpenMessageBox();
    }

    static void WaitUntilRunAway()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < RunAwayMilliseconds) {
            QSqlQuery query(CurrentDatabase()->connection());
            query.prepare(QStringLiteral("SELECT COUNT(*) FROM Worklist"
                                         " WHERE Worklist_SampleCupNum IN (:first, :second)"));
            query.bindValue(QStringLiteral(":first"), RunAwayCups[0]);
            query.bindValue(QStringLiteral(":second"), RunAwayCups[1]);
            if (query.exec() && query.next() && query.value(0).toInt() == 0)
                return;
            WaitHandlingEvents(ShortPauseMilliseconds);
        }
    }

    // While a question (a message box) holds the screens, keys and clicks change nothing beneath
    // it: with one screen on view held disabled, none takes input (the error screens, which no
    // question holds, aside). The dialogs that answer for a screen, the log-in box among them,
    // are not questions.
    static QString TakingInputBeneathAQuestion()
    {
        const Form *question = FormActivation::frontAnswer();
        if (!question || question->Name() != QLatin1String("frmMessage"))
            return {};
        QStringList enabled;
        QStringList held;
        for (const Form *form : Forms()) {
            // The start-up screen stays behind a session as its backdrop: a question asked
            // over it alone is not asked over the session's screens.
            if (form == question || !form->Visible() || !IsMainScreen(form->Name()) ||
                form->AlwaysOnTop() || form->Name() == QLatin1String("frmStartup"))
                continue;
            (form->Enabled() ? enabled : held).append(form->Name());
        }
        if (enabled.isEmpty() || held.isEmpty())
            return {};
        return QStringLiteral("%1 takes input beneath %2, which holds %3")
            .arg(enabled.join(", "), question->Name(), held.join(", "));
    }

    // The window that holds the screens is the front window of the program: by the X server's
    // stacking on X11, where a window manager restacks on its own, else by the window order the
    // layer keeps.
    static QString FrontWindowNotADialog()
    {
        QList<QWidget *> order;
        if (XWindowStack::Available()) {
            order = XWindowStack::ProgramWindowsBottomFirst();
        } else {
            for (const Form *form : FormsInWindowOrder())
                order.append(WindowOf(*form));
        }
        QStringList names;
        const Form *front = nullptr;
        QWidget *frontWindow = nullptr;
        for (QWidget *window : std::as_const(order)) {
            // A pop-up menu or a drop-down list opened on the dialog goes with it.
            if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
                continue;
            front = FormOfWindow(window);
            frontWindow = window;
            names.append(front ? front->Name()
                               : QString::fromLatin1(window->metaObject()->className()));
        }
        if (!frontWindow || (front && frontWindow->isEnabled() && !IsMainScreen(front->Name())))
            return {};
        return QStringLiteral("%1 is the front window of the program, not the dialog that holds "
                              "them (bottom first: %2)")
            .arg(names.last(), names.join(QLatin1String(", ")));
    }

    static const Form *FormOfWindow(const QWidget *window)
    {
        for (const Form *form : Forms()) {
            if (WindowOf(*form) == window)
                return form;
        }
        return nullptr;
    }

    QString IntegrityCheck() const
    {
        QSqlQuery query(CurrentDatabase()->connection());
        if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next())
            return QStringLiteral("the check could not run");
        return query.value(0).toString();
    }

    std::shared_ptr<RecordingEventLog> m_eventLog = std::make_shared<RecordingEventLog>();
    HandlerErrors::Sink m_programSink;
    QStringList m_escaped;
    qint64 m_nextEventID = 0;
    qsizetype m_eventLogRead = 0;
    QSet<QString> m_visited;
    QSet<QString> m_otherReports;
    QString m_previousFolder;
    std::unique_ptr<QuietWalkChatter> m_quietChatter;
};

TEST_F(ScreenWalkTest, EveryScreenStaysUsableUnderASeededWalk)
{
    const FuzzRun run = FuzzRun::FromEnvironment(DefaultSteps, "TESSARYN_WALK_STEPS");
    SCOPED_TRACE(run.Reproduction().toStdString());
    // Said before the walk too: a walk that hangs until its time-out is killed without a failure.
    std::cout << "walk: " << run.Reproduction().toStdString() << std::endl;
    ScreenWalker walker(run.seed, Secrets, static_cast<qint32>(1 + run.count / StepsPerSessionEnd));
    bool bStarted = false;
    walker.Do(QStringLiteral("the program started"), [&bStarted] { bStarted = StartProgram(); });
    ASSERT_TRUE(bStarted);
    PrepareProgram();

    walker.SetCheck([this] { return Broken(); });
    BrowseWhileTheWorklistRunsAway(walker);
    ChooseAStartedEntryFromTheCupList(walker);
    while (walker.Steps() < run.count && walker.Failure().isEmpty()) {
        ShortenPauses();
        walker.Step();
    }
    if (!walker.Failure().isEmpty())
        ADD_FAILURE() << walker.Failure().toStdString();
    EXPECT_EQ(IntegrityCheck(), QStringLiteral("ok"));

    QStringList visited(m_visited.cbegin(), m_visited.cend());
    visited.sort();
    std::cout << "walk: " << walker.Steps() << " steps (" << walker.DesktopSteps()
              << " through the X server, " << walker.OccasionalSteps()
              << " staying on worklist entry while the instrument ran its patients); screens on "
                 "view: "
              << visited.join(QLatin1String(", ")).toStdString() << "\n";
    QStringList others(m_otherReports.cbegin(), m_otherReports.cend());
    others.sort();
    for (const QString &report : std::as_const(others))
        std::cout << "walk: also reported: " << report.toStdString() << "\n";
}

// The program left in the service mode, as a walk may leave it: its end takes the service
// mode's instrument link down with it.
TEST_F(ScreenWalkTest, TheServiceModeLeftOpenEndsWithTheProgram)
{
    ASSERT_TRUE(StartProgram());
    PrepareProgram();
    ClickOn(DefaultInstance<frmStartup>().SScmdMain[frmStartup::Diagnostics]);
    EXPECT_TRUE(DefaultInstance<frmDiagnostics>().Visible());
    EXPECT_TRUE(g_objController) << "the service mode has its instrument link";
}

} // namespace
