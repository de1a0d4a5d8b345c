#pragma once

#include "components/SessionChecks.h"
#include "support/OffscreenWarnings.h"
#include "support/StoreFixture.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class Form;
class frmLogin;
class frmMessage;
class frmStartup;
class frmToolBar;

// The session-end checks as the test sets them: which kinds are pending, which were performed,
// and a kind whose check fails.
struct EndCheckScript
{
    QSet<qint32> pending;
    QList<qint32> performed;
    std::optional<qint32> failingKind;
    // What a performed check answers: the PDF file of its printout, or "" for a printer.
    QString printout;
    SessionEndCheck::Reported gravest = SessionEndCheck::Errors;
    // The entries in process on the instrument that kind 2's question counts.
    qint32 inProcess = 2;
};

class ScriptedSessionEndCheck final : public SessionEndCheck
{
public:
    explicit ScriptedSessionEndCheck(std::shared_ptr<EndCheckScript> script)
        : m_script(std::move(script))
    {}

    bool CheckPending(qint32 lKind) override;
    QString Perform(qint32 lKind) override;
    Reported GravestReported() override { return m_script->gravest; }
    qint32 EntriesInProcess() override { return m_script->inProcess; }

private:
    std::shared_ptr<EndCheckScript> m_script;
};

// The program between sessions on the test's own settings and database: the real services,
// store, instrument (simulated, quiet and idle), core and desktop components, with the session-end
// checks scripted. Tests drive the screens through their controls as an operator would.
class CoreScreensFixture : public StoreFixture
{
protected:
    static const QString OperatorID;
    static const QString OperatorPassword;

    void SetUp() override;
    void TearDown() override;

    frmStartup &ShowStartup();
    void AddOperator(const QString &sUserID = OperatorID,
                     const QString &sPassword = OperatorPassword);

    // The dialog of that class on view now (the last one shown), or null.
    frmLogin *OpenLogin() const;
    frmMessage *OpenMessage() const;
    QString OpenMessageText() const;
    // Presses the button of the open message box that gives this answer; false without one.
    bool Answer(qint32 nAnswer);
    // Types into the open log-in box and presses OK.
    void EnterLogin(const QString &sUserID, const QString &sPassword,
                    const QString &sConfirm = QString());
    // From the start-up screen: the run button of the mode, then a good log-in.
    void StartSession(qint16 nRunButton = 0);

    frmToolBar &Toolbar() const;
    static bool IsShown(const QString &sFormName);
    static bool IsLoaded(const QString &sFormName);
    // The names of the loaded forms, in the order they were loaded.
    static QStringList LoadedForms();
    // The loaded forms that are disabled.
    static QStringList DisabledForms();
    static QString Text(qint32 lNumber);

    std::shared_ptr<EndCheckScript> m_endChecks = std::make_shared<EndCheckScript>();

private:
    void resetSessionObjects();

    std::unique_ptr<QuietOffscreenWarnings> m_quiet;
};

// Runs an action as soon as it succeeds (returns true), polling while the test waits inside a
// handler that shows a modal dialog: `WhenShown yes([this] { return Answer(6); });`.
class WhenShown
{
public:
    explicit WhenShown(std::function<bool()> act);
    ~WhenShown();
    WhenShown(const WhenShown &) = delete;
    WhenShown &operator=(const WhenShown &) = delete;

    bool Done() const { return m_done; }

private:
    std::function<bool()> m_act;
    bool m_done = false;
    QTimer *m_poll;
};
