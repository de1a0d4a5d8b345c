#pragma once

#include "FirstExposeWatcher.h"
#include "ProgramStart.h"

#include "platform/controls/AfterFirstWindow.h"
#include "platform/services/HeapAhead.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <functional>

// The start-up benchmarks start their own program again with this first argument, as the
// program to time.
inline bool IsStartedChild(int argc, char **argv)
{
    return argc > 1 && QByteArray(argv[1]) == "--child";
}

// The program started as from the desktop, which says "shown" at its first window, then runs
// `then` and leaves.
inline int RunStartedChild(int argc, char **argv, std::function<void()> then = {})
{
    LeaveAtMainWhenAsked();
    QApplication app(argc, argv);
    // As the program does (app/main.cpp), so that what it does before its first window is timed;
    // the watcher, made after it, sees the window first.
    AfterFirstWindow([] { return TouchHeapAhead(HeapRoomAhead); });
    FirstExposeWatcher watcher(std::move(then));
    app.installEventFilter(&watcher);
    if (!StartProgram())
        return 1;
    return QApplication::exec();
}

// What a started program runs with: its settings and data folders, and the offscreen platform
// unless QT_QPA_PLATFORM names another.
inline QProcessEnvironment StartedEnvironment(const QString &settings, const QString &data)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARYN_SETTINGS_DIR"), settings);
    environment.insert(QStringLiteral("TESSARYN_DATA_DIR"), data);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Starts `program` as a started program, with `timer` running from its launch.
inline void Launch(QProcess &child, const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &environment, QElapsedTimer &timer)
{
    child.setProcessEnvironment(environment);
    timer.start();
    child.start(program, arguments);
}
