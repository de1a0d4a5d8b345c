#include "HiddenLine.h"
#include "ProgramStart.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/OperatorAccounts.h"
#include "platform/RegisterPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstring>
#include <iostream>
#include <string>

namespace {

const char *const AddOperatorOption = "--add-operator";

// `tessaryn --add-operator <user ID>`: adds an operator who may log in, with the password read
// twice from standard input. The first operator can also be set up in the log-in box.
int AddOperator(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TESSARYN"));
    if (argc != 3) {
        std::cerr << "Usage: " << argv[0] << ' ' << AddOperatorOption << " <user ID>\n";
        return 2;
    }
    const QString userID = QString::fromLocal8Bit(argv[2]);
    const QString userIDProblem = OperatorAccounts::UserIDProblem(userID);
    if (!userIDProblem.isEmpty()) {
        std::cerr << userIDProblem.toStdString() << " No operator was added.\n";
        return 1;
    }
    RegisterPlatformComponents();
    const QString databaseProblem = OpenDatabaseFromSettings();
    if (!databaseProblem.isEmpty()) {
        std::cerr << databaseProblem.toStdString() << '\n';
        return 1;
    }
    const std::string password = ReadHiddenLine("Password: ");
    if (ReadHiddenLine("Password again: ") != password) {
        std::cerr << "The two passwords are not the same. No operator was added.\n";
        return 1;
    }
    try {
        New<OperatorAccounts>()->AddOperator(userID, QString::fromStdString(password));
    } catch (const ComError &error) {
        std::cerr << error.description().toStdString() << " No operator was added.\n";
        return 1;
    }
    std::cerr << "Operator " << argv[2] << " added.\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], AddOperatorOption) == 0)
        return AddOperator(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TESSARYN"));
    if (!StartProgram())
        return 1;
    return QApplication::exec();
}
