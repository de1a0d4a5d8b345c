// The program as the executable starts it, with an operator logging in as soon as its start-up
// screen is up: for tests of how a session ends when the program is stopped. Standard output
// says what the start showed: "asked: <text>" for each message box on view once the session has
// started, then "session". From then on the program runs until it ends; its exit status is the
// program's.
#include "ProgramStart.h"
#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/OperatorAccounts.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Form.h"
#include "platform/controls/HandlerErrors.h"
#include "session/SessionObjects.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <cstdio>

namespace {

const QString UserID = QStringLiteral("NIGHTSHIFT");
const QString Password = QStringLiteral("stop-2-test");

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

void LogIn()
{
    try {
        New<OperatorAccounts>()->AddOperator(UserID, Password);
    } catch (const ComError &) {
        // Added by an earlier start of this program.
    }
    DefaultInstance<frmStartup>().SScmdMain[frmStartup::RunStandard].setValue(true);
    frmLogin *login = Shown<frmLogin>();
    if (!login) {
        Say(QStringLiteral("no log-in box"));
        return;
    }
    login->txtUserID.setText(UserID);
    login->txtPassword.setText(Password);
    login->SScmdAction[0].setValue(true);
    for (Form *form : Forms()) {
        if (auto *box = dynamic_cast<frmMessage *>(form); box && box->Visible())
            Say(QStringLiteral("asked: ") + box->lblTitle.Caption());
    }
    Say(QStringLiteral("session"));
}

} // namespace

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    const auto releaseSession = qScopeGuard(&ReleaseSessionObjects);
    QApplication::setApplicationName(QStringLiteral("TESSARYN"));
    if (!StartProgram())
        return 1;
    QTimer::singleShot(0, &LogIn);
    return QApplication::exec();
}
