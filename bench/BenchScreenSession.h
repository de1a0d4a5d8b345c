#pragma once

// What a screen benchmark runs in: the offscreen platform, settings and data folders of its
// own, a fresh database with the program's components on it, the string table, and an error
// channel whose reports `errors` counts. Made before the benchmarks run, ended after them.

#include "BenchDatabase.h"
#include "BenchErrors.h"
#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/StringTable.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/RegisterStore.h"
#include "session/SessionObjects.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

class BenchScreenSession
{
public:
    BenchScreenSession(int &argc, char **argv, BenchErrors::ErrorCounter &errors)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TESSARYN_SETTINGS_DIR", m_dir.filePath(QStringLiteral("settings")).toUtf8());
        qputenv("TESSARYN_DATA_DIR", m_dir.filePath(QStringLiteral("data")).toUtf8());
        m_app = std::make_unique<QApplication>(argc, argv);
        m_database = OpenBenchDatabase(m_dir.filePath(QStringLiteral("tessaryn.db")));
        if (!m_database)
            return;
        SetCurrentDatabase(m_database);
        RegisterServiceComponents();
        RegisterCoreComponents();
        RegisterStoreComponents();
        g_objStringTable = New<StringTable>();
        g_objErrorChannel = New<EventChannelFactory>()->GetChannel(1, true, 60);
        m_lCookie = g_objErrorChannel->Subscribe(0, &errors);
    }

    ~BenchScreenSession()
    {
        if (!m_database)
            return;
        g_objErrorChannel->Unsubscribe(0, m_lCookie);
        g_objErrorChannel.reset();
        g_objStringTable.reset();
        SetCurrentDatabase(nullptr);
    }

    BenchScreenSession(const BenchScreenSession &) = delete;
    BenchScreenSession &operator=(const BenchScreenSession &) = delete;

    // False when the database could not be made (the reason is on standard error).
    bool isOpen() const { return m_database != nullptr; }
    const Database &database() const { return *m_database; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QApplication> m_app;
    std::shared_ptr<Database> m_database;
    qint32 m_lCookie = 0;
};
