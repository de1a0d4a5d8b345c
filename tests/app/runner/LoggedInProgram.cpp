// The program as the executable starts it, with an operator logging in as soon as its start-up
// screen is up: for tests of how a session ends when the program is stopped. Standard output
// says what the start showed: "asked: <text>" for each message box on view once the session has
// started, then "session" (or "no session" where the log-in started none). From then on the
// program runs until it ends; its exit status is the program's. A message the program ends with
// is answered, and said as "told: <text>", its line breaks written as \n. With
// TESSARYN_TEST_CHECK_GATE naming a file, the read of every page of the database waits until that
// file exists (support/PagesCheckGate.h). With TESSARYN_TEST_LOG_IN_AFTER_CHECK=1 the operator
// logs in only once that read has given its verdict, as one slower than the read does.
#include "ProgramStart.h"
#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/OperatorAccounts.h"
#include "components/Session.h"
#include "components/StoreErrors.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Form.h"
#include "platform/controls/HandlerErrors.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "session/SessionObjects.h"
#include "support/LoggedInOperator.h"
#include "support/PagesCheckGate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {

template <typename T> T *Shown()
{
    for (Form *form : Forms()) {
        if (auto *shown = dynamic_cast<T *>(form); shown && shown->Visible())
            return shown;
    }
    return nullptr;
}

void Say(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// The database may take no write for a while after the start (the read of every page behind
// it): the operator is added once it does, and only where there is none yet.
void AddOperator()
{
    const auto accounts = New<OperatorAccounts>();
    QElapsedTimer waited;
    waited.start();
    while (!accounts->HasOperators()) {
        try {
            accounts->AddOperator(LoggedInOperator::UserID, LoggedInOperator::Password);
        } catch (const ComError &error) {
            if (!StoreError::IsPassing(error.number()) || waited.elapsed() > 60000)
                return;
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
    }
}

// The read of every page begins once the first window has drawn itself; the screens go on
// meanwhile.
void WaitForTheVerdict()
{
    QElapsedTimer waited;
    waited.start();
    while (!CurrentDatabase()->wholeFileVerdict() && waited.elapsed() < 60000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

void LogIn()
{
    if (qEnvironmentVariableIntValue("TESSARYN_TEST_LOG_IN_AFTER_CHECK") == 1)
        WaitForTheVerdict();
    AddOperator();
    DefaultInstance<frmStartup>().SScmdMain[frmStartup::RunStandard].setValue(true);
    frmLogin *login = Shown<frmLogin>();
    if (!login) {
        Say(QStringLiteral("no log-in box"));
        return;
    }
    login->txtUserID.setText(LoggedInOperator::UserID);
    login->txtPassword.setText(LoggedInOperator::Password);
    login->SScmdAction[0].setValue(true);
    for (Form *form : Forms()) {
        if (auto *box = dynamic_cast<frmMessage *>(form); box && box->Visible())
            Say(QStringLiteral("asked: ") + box->lblTitle.Caption());
    }
    Say(New<Session>()->Mode() != Session::NoSession ? QStringLiteral("session")
                                                     : QStringLiteral("no session"));
}

// The message box the program ends with waits for nobody.
void AnswerEndingMessage()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        return;
    Say(QStringLiteral("told: ") + box->text().replace(QLatin1Char('\n'), QLatin1String("\\n")));
    box->accept();
}

} // namespace

int main(int argc, char **argv)
{
    const QString gate = qEnvironmentVariable("TESSARYN_TEST_CHECK_GATE");
    std::optional<PagesCheckGate> checkHeld;
    if (!gate.isEmpty())
        checkHeld.emplace(gate);
    GuardedApplication app(argc, argv);
    const auto releaseSession = qScopeGuard(&ReleaseSessionObjects);
    QApplication::setApplicationName(QStringLiteral("TESSARYN"));
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &AnswerEndingMessage);
    answer.start(50);
    if (!StartProgram())
        return 1;
    QTimer::singleShot(0, &LogIn);
    return QApplication::exec();
}
