#include "HiddenLine.h"
#include "ProgramStart.h"

#include "components/AccessCodes.h"
#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/OperatorAccounts.h"
#include "platform/RegisterPlatform.h"
#include "platform/controls/AfterFirstWindow.h"
#include "platform/controls/HandlerErrors.h"
#include "platform/services/HeapAhead.h"
#include "session/SessionObjects.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

const char *const AddOperatorOption = "--add-operator";
const char *const SetAccessCodeOption = "--set-access-code";
const char *const HelpOptions[] = {"--help", "-h"};

// The new password or code, typed twice without echo; empty when the two differ (said so).
std::optional<std::string> ReadTwice(const char *what)
{
    const std::string first = ReadHiddenLine((std::string(what) + ": ").c_str());
    if (ReadHiddenLine((std::string(what) + " again: ").c_str()) == first)
        return first;
    std::cerr << "The two entries are not the same.";
    return std::nullopt;
}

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
    const std::optional<std::string> password = ReadTwice("Password");
    if (!password) {
        std::cerr << " No operator was added.\n";
        return 1;
    }
    try {
        New<OperatorAccounts>()->AddOperator(userID, QString::fromStdString(*password));
    } catch (const ComError &error) {
        std::cerr << error.description().toStdString() << " No operator was added.\n";
        return 1;
    }
    std::cerr << "Operator " << argv[2] << " added.\n";
    return 0;
}

// `tessaryn --set-access-code lis|maker`: replaces the LIS or the maker's access code with one
// read twice from standard input; the settings keep only its hash.
int SetAccessCode(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TESSARYN"));
    const QString which = argc == 3 ? QString::fromLocal8Bit(argv[2]).toLower() : QString();
    if (which != QLatin1String("lis") && which != QLatin1String("maker")) {
        std::cerr << "Usage: " << argv[0] << ' ' << SetAccessCodeOption << " lis|maker\n";
        return 2;
    }
    RegisterPlatformComponents();
    const std::optional<std::string> code = ReadTwice("New access code");
    if (!code) {
        std::cerr << " The access code was not changed.\n";
        return 1;
    }
    try {
        New<AccessCodes>()->Change(which == QLatin1String("lis") ? AccessCode::LIS
                                                                 : AccessCode::Maker,
                                   QString::fromStdString(*code));
    } catch (const ComError &error) {
        std::cerr << error.description().toStdString() << " The access code was not changed.\n";
        return 1;
    }
    std::cerr << "The " << argv[2] << " access code was changed.\n";
    return 0;
}

bool AsksForHelp(const char *argument)
{
    for (const char *option : HelpOptions) {
        if (std::strcmp(argument, option) == 0)
            return true;
    }
    return false;
}

// `tessaryn --help`: what the program can be started with; the program itself does not start.
int PrintOptions(const char *program)
{
    std::cout << "Usage: " << program << " [option]\n"
              << "Without an option the program starts with its start-up screen.\n\n"
              << "Options:\n"
              << "  " << AddOperatorOption
              << " <user ID>     add an operator who may log in (the password is read"
                 " twice)\n"
              << "  " << SetAccessCodeOption
              << " lis|maker  change the LIS or the maker's access code (read twice)\n"
              << "  " << HelpOptions[0] << ", " << HelpOptions[1]
              << "                   show these options\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && AsksForHelp(argv[1]))
        return PrintOptions(argv[0]);
    // What the program writes holds patient data and access-code hashes: files that the
    // program's own code does not make for its owner alone (those of the libraries it uses)
    // are not open to others either, whatever umask the program was started with.
    umask(S_IRWXG | S_IRWXO);
    if (argc > 1 && std::strcmp(argv[1], AddOperatorOption) == 0)
        return AddOperator(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], SetAccessCodeOption) == 0)
        return SetAccessCode(argc, argv);

    GuardedApplication app(argc, argv);
    // Ends before the application object, on every way out.
    const auto releaseSession = qScopeGuard(&ReleaseSessionObjects);
    QApplication::setApplicationName(QStringLiteral("TESSARYN"));
    // Room for the largest lists, touched while the operator logs on.
    AfterFirstWindow([] { return TouchHeapAhead(HeapRoomAhead); });
    if (!StartProgram())
        return 1;
    return QApplication::exec();
}
