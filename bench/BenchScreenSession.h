#pragma once

// What a screen benchmark runs on: settings and data in a temporary folder, the offscreen
// platform, a new database there with the store, services and core components registered, the
// string table and formatter of a session, and an error channel whose reports mark the step
// that made them failed.

#include "BenchDatabase.h"
#include "BenchErrors.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/Formatter.h"
#include "components/StringTable.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/HeapAhead.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/RegisterStore.h"
#include "session/SessionObjects.h"

#include <QDir>
#include <QTemporaryDir>

class BenchScreenSession
{
public:
    // Before the QApplication is made: the platform and the two folders, the data folder made as
    // the program's start makes it (the journal of received lines is kept there).
    static void PrepareEnvironment(const QTemporaryDir &dir)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TESSARYN_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
        qputenv("TESSARYN_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
    }

    // After it. Without a database (the reason printed) isOpen() is false and nothing else is
    // set up.
    BenchScreenSession(const QTemporaryDir &dir, BenchErrors::ErrorCounter &errors)
        : m_database(OpenBenchDatabase(dir.filePath(QStringLiteral("tessaryn.db"))))
    {
        if (!m_database)
            return;
        SetCurrentDatabase(m_database);
        RegisterServiceComponents();
        RegisterCoreComponents();
        RegisterStoreComponents();
        g_objStringTable = New<StringTable>();
        g_objFormatter = New<Formatter>();
        g_objErrorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
        m_lCookie = g_objErrorChannel->Subscribe(0, &errors);
    }

    ~BenchScreenSession()
    {
        if (!m_database)
            return;
        g_objErrorChannel->Unsubscribe(0, m_lCookie);
        g_objErrorChannel.reset();
        g_objFormatter.reset();
        g_objStringTable.reset();
        SetCurrentDatabase(nullptr);
    }

    BenchScreenSession(const BenchScreenSession &) = delete;
    BenchScreenSession &operator=(const BenchScreenSession &) = delete;

    bool isOpen() const { return m_database != nullptr; }
    const Database &database() const { return *m_database; }

private:
    // Touched as the program touches it at start: a list's first fill is measured as it runs
    // there.
    std::future<void> m_heap = TouchHeapAhead(HeapRoomAhead);
    std::shared_ptr<Database> m_database;
    qint32 m_lCookie = 0;
};
