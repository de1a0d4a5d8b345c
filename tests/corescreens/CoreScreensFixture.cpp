/*
 * Starts the program between sessions for screen tests and gives them helpers that drive forms
 * through their controls. SetUp registers the service, instrument, core and desktop components. It
 * then registers a scripted session-end check over the shared m_endChecks and an idle run plan,
 * and points the simulator at a message file with no messages. Helpers find the last shown log-in
 * or message box, press its buttons and drain events, so handlers have run before the test looks.
 * TearDown unloads forms, ends any session left running, resets the globals and clears the
 * registry before the store fixture tears down.
 */
#include "CoreScreensFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/OperatorAccounts.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "support/DialogDriver.h"
#include "support/IdleRunPlan.h"

#include <QDir>
#include <QFile>

namespace {} // namespace

const QString CoreScreensFixture::OperatorID = QStringLiteral("LABUSER");
const QString CoreScreensFixture::OperatorPassword = QStringLiteral("s3cret-pass");

// The scripted failing kind throws before pending is consulted, so a test can make one kind's
// check fail. Any other kind is pending while it is in the script's set.
bool ScriptedSessionEndCheck::CheckPending(qint32 lKind)
{
    if (m_script->failingKind == lKind)
        throw ComError(AppErrorNumber(30999), QStringLiteral("ScriptedSessionEndCheck"),
                       QStringLiteral("The check failed"));
    return m_script->pending.contains(lKind);
}

// Dropping the kind from pending makes a later CheckPending for it return false. Every kind
// answers with the same scripted printout.
QString ScriptedSessionEndCheck::Perform(qint32 lKind)
{
    m_script->performed.append(lKind);
    m_script->pending.remove(lKind);
    return m_script->printout;
}

void CoreScreensFixture::SetUp()
{
    StoreFixture::SetUp();
    m_quiet = std::make_unique<QuietOffscreenWarnings>();
    RegisterServiceComponents();
    RegisterInstrumentComponents();
    RegisterCoreComponents();
    RegisterDesktopComponents();
    ConnectShellServices();
    // The lambda captures the shared script, so every check it makes reads the EndCheckScript the
    // test edits through m_endChecks.
    ComponentRegistry::instance().registerFactory<SessionEndCheck>(
        [script = m_endChecks] { return std::make_shared<ScriptedSessionEndCheck>(script); });

    // A simulator with nothing to say and no entry to run, so no status event interrupts a test
    // and an entry it puts on the worklist stays there, however slow the machine.
    ComponentRegistry::instance().registerFactory<RunPlan>(
        [store = New<RunPlan>()] { return std::make_shared<IdleRunPlan>(store); });
    // The message file holds only a comment line, and the simulator's log goes to the temp
    // directory.
    const QString quiet = tempPath(QStringLiteral("quiet.msg"));
    QFile file(quiet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# no messages\n");
    file.close();
    New<Registry>()->Save(Settings::SMessageFile, quiet);
    New<Registry>()->Save(Settings::SMessageLog, tempPath(QStringLiteral("simulator.log")));
    // The globals are reset here as well, so each test starts with no session whatever the process
    // held before.
    resetSessionObjects();
}

void CoreScreensFixture::TearDown()
{
    // Every loaded form is unloaded first. ShutDown's ComError is swallowed so that teardown still
    // releases the session objects and clears the registry.
    for (Form *form : Forms())
        form->Unload();
    // A session, or the service mode, that the test left running.
    try {
        ShutDown();
    } catch (const ComError &) {
        // A test that broke the end on purpose has checked what it wanted.
    }
    ReleaseSessionObjects();
    resetSessionObjects();
    ControlsTest::DrainEvents();
    // The registry is cleared only after the globals are reset, because resetSessionObjects still
    // reaches components through New.
    ComponentRegistry::instance().clear();
    m_quiet.reset();
    StoreFixture::TearDown();
}

void CoreScreensFixture::resetSessionObjects()
{
    // Returns every session global to its starting value, so one test's session cannot carry into
    // the next.
    g_nLanguage = 0;
    g_sSoftwareVersion = QStringLiteral("1.0.0");
    g_objStringTable = New<StringTable>();
    g_objFormatter.reset();
    g_objResultDataChannel.reset();
    g_bRecoveryMode = false;
    g_bFatalError = false;
    g_lQCGraphProcessID = 0;
    ReleaseForm(g_frmLevel1Error);
    ReleaseForm(g_frmLevel2Error);
    New<Session>()->SetMode(Session::NoSession);
    New<Session>()->SetUserID(QString());
}

frmStartup &CoreScreensFixture::ShowStartup()
{
    frmStartup &startup = DefaultInstance<frmStartup>();
    startup.Show();
    // Events are drained after Show so the start-up screen's load handlers have run before the
    // test presses anything.
    ControlsTest::DrainEvents();
    return DefaultInstance<frmStartup>();
}

void CoreScreensFixture::AddOperator(const QString &sUserID, const QString &sPassword)
{
    New<OperatorAccounts>()->AddOperator(sUserID, sPassword);
}

frmLogin *CoreScreensFixture::OpenLogin() const
{
    return LastShownForm<frmLogin>();
}

frmMessage *CoreScreensFixture::OpenMessage() const
{
    return OpenMessageBox();
}

QString CoreScreensFixture::OpenMessageText() const
{
    const frmMessage *box = OpenMessage();
    // With no box open this gives an empty string, so tests can compare it without a null check.
    return box ? box->lblTitle.Caption() : QString();
}

bool CoreScreensFixture::Answer(qint32 nAnswer)
{
    frmMessage *box = OpenMessage();
    if (!box)
        return false;
    // The first visible button whose Tag equals the answer is pressed. Events are drained so the
    // box's handler has run before true is returned.
    for (SSCommand &button : box->SScmdAction) {
        if (button.Visible() && button.Tag().toInt() == nAnswer) {
            button.setValue(true);
            ControlsTest::DrainEvents();
            return true;
        }
    }
    return false;
}

void CoreScreensFixture::EnterLogin(const QString &sUserID, const QString &sPassword,
                                    const QString &sConfirm)
{
    frmLogin *box = OpenLogin();
    // A fatal assertion in a void helper leaves only the helper; the calling test carries on,
    // marked as failed.
    ASSERT_NE(box, nullptr) << "no log-in box on view";
    box->txtUserID.setText(sUserID);
    box->txtPassword.setText(sPassword);
    box->txtConfirmPassword.setText(sConfirm);
    box->SScmdAction[0].setValue(true);
    ControlsTest::DrainEvents();
}

void CoreScreensFixture::StartSession(qint16 nRunButton)
{
    frmStartup &startup = ShowStartup();
    startup.SScmdMain[nRunButton].setValue(true);
    // The log-in uses the fixture's operator, so the test must have added it with AddOperator
    // beforehand.
    EnterLogin(OperatorID, OperatorPassword);
}

frmToolBar &CoreScreensFixture::Toolbar() const
{
    return DefaultInstance<frmToolBar>();
}

bool CoreScreensFixture::IsShown(const QString &sFormName)
{
    for (const Form *form : Forms()) {
        if (form->Name() == sFormName && form->Visible())
            return true;
    }
    return false;
}

bool CoreScreensFixture::IsLoaded(const QString &sFormName)
{
    return LoadedForms().contains(sFormName);
}

QStringList CoreScreensFixture::LoadedForms()
{
    QStringList names;
    for (const Form *form : Forms())
        names.append(form->Name());
    return names;
}

QStringList CoreScreensFixture::DisabledForms()
{
    QStringList names;
    for (const Form *form : Forms()) {
        if (!form->Enabled())
            names.append(form->Name());
    }
    return names;
}

QString CoreScreensFixture::Text(qint32 lNumber)
{
    // When the global table has been released, a fresh StringTable answers instead.
    return g_objStringTable ? g_objStringTable->GetString(lNumber)
                            : New<StringTable>()->GetString(lNumber);
}

// The timer polls every 5 ms. Timers fire inside a modal dialog's own event loop, so the action
// runs while the test is blocked in the handler that showed the dialog. On success the timer stops
// and Done turns true.
WhenShown::WhenShown(std::function<bool()> act) : m_act(std::move(act)), m_poll(new QTimer)
{
    m_poll->setInterval(5);
    QObject::connect(m_poll, &QTimer::timeout, [this] {
        if (m_act()) {
            m_done = true;
            m_poll->stop();
        }
    });
    m_poll->start();
}

WhenShown::~WhenShown()
{
    // The timer has no parent, so it must be deleted here; its connection, whose lambda captures
    // this, goes with it.
    delete m_poll;
}
