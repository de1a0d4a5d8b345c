#include "components/ComError.h"
#include "platform/controls/HandlerErrors.h"
#include "session/SessionObjects.h"

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// What a test would otherwise take from the machine it runs on: the time zone (one with summer
// time and away from UTC, so that local and universal times differ), the language and number
// formats, and the home folder, where the standard paths put documents and caches.
void UseOwnMachineSettings(const QString &home)
{
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qputenv("HOME", QFile::encodeName(home));
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
        qunsetenv(variable);
}

} // namespace

// Test discovery runs the binary at build time, with no display: default to offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home;
    if (!home.isValid())
        return 1;
    UseOwnMachineSettings(home.path());
    // No test may read or write the user's own settings or data.
    qputenv("TESSARYN_SETTINGS_DIR", "/nonexistent/tessaryn-test-settings");
    qputenv("TESSARYN_DATA_DIR", "/nonexistent/tessaryn-test-data");
    // The program's own application object: an error escaping a handler is caught as it is
    // in the program.
    GuardedApplication app(argc, argv);
    // What a test left of a session ends before the application object does.
    const auto releaseSession = qScopeGuard(&ReleaseSessionObjects);
    // Until a test sends them where the program does (ConnectShellServices), such errors fail it.
    HandlerErrors::SetSink([](const ComError &error, const QString &screen,
                              const QString &procedure) {
        ADD_FAILURE() << "An error escaped " << screen.toStdString()
                      << "::" << procedure.toStdString() << ": " << error.number() << ' '
                      << error.source().toStdString() << ' ' << error.description().toStdString();
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
